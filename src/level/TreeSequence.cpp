/*
 * Steps through an object's children one at a time to animate growth. OnFirstFrame counts and
 * hides them all and starts the delay routine, which sets enable_animation; from then on OnFrame
 * calls AnimationSequence each time timer_frame runs out. current_frame is the child to show next
 * and last_frame the one on screen.
 */
#include "level/TreeSequence.h"

#include <algorithm>

#include "host/data/FieldVisitor.h"
#include "host/render/MeshRenderer.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

void TreeSequence::OnFirstFrame() {
    count_frames = int(gameObject().children().size());
    for (auto& frame : gameObject().children()) {
        const auto& parts = frame->children();
        // Materials go by position: child 0 of a frame takes the wood, child 1 the leaves.
        if (!parts.empty())
            if (auto* wood = parts[0]->GetComponent<MeshRenderer>()) wood->sharedMaterial = WoodMaterial;
        if (parts.size() >= 2)
            if (auto* leaf = parts[1]->GetComponent<MeshRenderer>()) leaf->sharedMaterial = LeafMaterial;
        frame->SetActive(false);
    }
    StartRoutine(StartDelayFunc());
}

Routine TreeSequence::StartDelayFunc() {
    co_await Wait::Seconds(StartDelay);
    enable_animation = true;
}

void TreeSequence::OnFrame() {
    if (!enable_animation) return;
    timer_frame -= Time::deltaTime();
    if (timer_frame <= 0) {
        timer_frame = TimeFrame;
        AnimationSequence();
    }
}

SceneObject* TreeSequence::Frame(int index) const {
    const auto& frames = gameObject().children();
    return index >= 0 && index < int(frames.size()) ? frames[std::size_t(index)].get() : nullptr;
}

void TreeSequence::AnimationSequence() {
    // A tree without frames has nothing to show.
    if (count_frames <= 0) {
        enable_animation = false;
        return;
    }
    // Hiding comes before showing: in a one-frame tree both are frame 0, and the other order would
    // leave it hidden.
    if (last_frame >= 0)
        if (SceneObject* f = Frame(last_frame)) f->SetActive(false);
    last_frame = current_frame;
    if (SceneObject* f = Frame(current_frame)) f->SetActive(true);

    if (back_counter) {
        // A tree with fewer frames than the sway needs turns at frame 0 instead of going below it.
        current_frame = std::max(current_frame - 1, 0);
        // With 5 frames and WindCount 2, the sway shows 4, 3, 2, 3, 4: once 2 is picked, it is
        // below 5 - 2 and the direction flips.
        if (current_frame < count_frames - WindCount || current_frame == 0) back_counter = false;
        return;
    }
    current_frame += 1;
    if (current_frame < count_frames) return;
    // WindCount takes precedence, so Repeat matters only when WindCount is 0 or less.
    if (WindCount > 0) {
        back_counter = true;
        current_frame = std::max(last_frame - 1, 0);
    } else if (Repeat) {
        current_frame = 0;
    } else {
        enable_animation = false;
    }
}

void TreeSequence::Fields(FieldVisitor& v) {
    v("StartDelay", StartDelay);
    v("TimeFrame", TimeFrame);
    v("WindCount", WindCount);
    v("Repeat", Repeat);
    v("WoodMaterial", WoodMaterial);
    v("LeafMaterial", LeafMaterial);
    v("timer_frame", timer_frame);
    v("current_frame", current_frame);
    v("last_frame", last_frame);
    v("count_frames", count_frames);
    v("back_counter", back_counter);
    v("enable_animation", enable_animation);
}

GROVE_COMPONENT(TreeSequence)

}  // namespace grove
