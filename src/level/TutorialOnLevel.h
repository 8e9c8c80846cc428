// The tap prompts of a level whose tutorial is still due: the first group until the first block is
// removed, the second until the second removal, then none.
#pragma once

#include <vector>

#include "host/scene/Component.h"

namespace grove {

class TutorialOnLevel : public Component {
public:
    int LevelNum = 0;
    std::vector<Ref<SceneObject>> Tap1;
    std::vector<Ref<SceneObject>> Tap2;
    // Prompt stage: 0 shows Tap1, 1 shows Tap2, anything else nothing. A level whose tutorial is
    // not due starts at 100, so it never reaches a stage that shows prompts.
    int counter = 100;

    void OnFirstFrame() override;
    // One block removed: the next stage.
    void DestroyBlock();
    void Fields(FieldVisitor& v) override;

private:
    void ShowNext();
};

}  // namespace grove
