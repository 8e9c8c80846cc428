// The hint system: knows the level's solution order, points the hand at the next block of it after
// that block's delay, refuses and marks any other tap while hints are on, and counts removals.
#pragma once

#include <vector>

#include "host/runtime/Math.h"
#include "host/scene/Component.h"

namespace grove {

class Block;
class TutorialOnLevel;

class Help : public Component {
public:
    Ref<SceneObject> Hand;
    Vec2 CorrectPosHand{0, 0};
    Ref<SceneObject> Wrong;
    float TimeShowWrong = 0.5f;
    bool enableHelp = false;
    Ref<SceneObject> currentHelpBlock;
    std::vector<Ref<Block>> blocksOnLevel;
    int helpStep = 0;
    int countRemoveBlock = 0;
    float timerDelayShowHand = 0;
    Ref<TutorialOnLevel> tutorialOnLevel;

    // The registered hint system, or nullptr while none is in the scene.
    static Help* Shared();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // Off also hides the hand; on points at nothing until CreateLevel or ShowNextObjectHelp.
    void EnableHelp(bool enable);
    bool GetEnableHelp() const { return enableHelp; }
    // Scans the level root's direct children for blocks and starts the solution from step 0.
    void CreateLevel(SceneObject* currentLevel);
    void ShowNextObjectHelp();
    // Whether a tap may remove `block`; counts an accepted removal and advances the tutorial.
    bool GetCheckRemoveBlock(Block* block);
    int GetCountRemovedBlocks() const { return countRemoveBlock; }

    void Fields(FieldVisitor& v) override;

private:
    void ShowWrong(Block* block);
    Routine DelayDestroyWrong(Ref<SceneObject> wrong);

    static inline Ref<Help> help;
};

}  // namespace grove
