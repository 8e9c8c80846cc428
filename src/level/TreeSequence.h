// Plays a grown tree as a sequence of frames (the children of its object): grows through all of
// them, then sways over the last ones, loops, or stops on the last.
#pragma once

#include "host/scene/Component.h"
#include "host/render/Material.h"

namespace grove {

class TreeSequence : public Component {
public:
    float StartDelay = 0;
    float TimeFrame = 0.1f;
    int WindCount = 10;
    bool Repeat = false;
    MaterialRef WoodMaterial;
    MaterialRef LeafMaterial;
    float timer_frame = 0;
    int current_frame = 0;
    int last_frame = -1;
    int count_frames = 0;
    bool back_counter = false;
    bool enable_animation = false;

    void OnFirstFrame() override;
    void OnFrame() override;
    void Fields(FieldVisitor& v) override;

private:
    Routine StartDelayFunc();
    // One step: hide the frame shown last, show the next, work out the one after.
    void AnimationSequence();
    // nullptr for an index outside the children.
    SceneObject* Frame(int index) const;
};

}  // namespace grove
