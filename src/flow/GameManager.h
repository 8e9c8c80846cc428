// Owns the level in play. Stand-in with the fields and operations that the screen flow, the grid
// and the completion window reach; the level's own file replaces it.
#pragma once

#include <vector>

#include "host/scene/Component.h"
#include "host/scene/Template.h"

namespace grove {

class GameManager : public Component {
public:
    std::vector<Ref<Template>> Levels;
    float TimeEndLevel = 10;

    // The registered manager, or nullptr while none is in the scene.
    static GameManager* Shared();

    void OnCreate() override;

    void SelectLevelOnMenu(int select);
    void RestartLevel();
    void DestroyLevel();
    int GetCollectStarOnLevel() const { return collectStars; }
    void SetEnableGame(bool enable) { enable_game = enable; }
    bool GetEnableGame() const { return enable_game; }

    void Fields(FieldVisitor& v) override;

    int collectStars = 0;
    bool enable_game = false;

private:
    static inline Ref<GameManager> gm;
};

}  // namespace grove
