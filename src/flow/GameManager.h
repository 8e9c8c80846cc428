// Owns the level in play: which template is selected, its clone in the scene, the seeds still to
// land, the leaves collected, and whether play counts at all.
#pragma once

#include <vector>

#include "host/scene/Component.h"
#include "host/scene/Template.h"

namespace grove {

class GameManager : public Component {
public:
    std::vector<Ref<Template>> Levels;
    float TimeEndLevel = 10;
    int SelectLevel = 0;
    Ref<SceneObject> currentLevel;
    int countSeedsOnLevel = 0;
    int collectStars = 0;
    bool enable_game = false;

    // The registered manager, or nullptr while none is in the scene.
    static GameManager* Shared();

    void OnCreate() override;

    // Hints on by themselves in the first three levels until each has been completed once.
    void SelectLevelOnMenu(int select);
    void RestartLevel();
    void DestroyLevel();

    void AddCountSeed();
    void CollectStar();
    int GetCollectStarOnLevel() const { return collectStars; }
    void CompleteSeed();

    void SetEnableGame(bool enable) { enable_game = enable; }
    bool GetEnableGame() const { return enable_game; }

    void Fields(FieldVisitor& v) override;

private:
    Routine CreateLevel();
    Routine DelayTreeComplete();

    static inline Ref<GameManager> gm;
};

}  // namespace grove
