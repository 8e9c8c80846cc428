// Gives an object a uniform scale that follows one of the designer's curves over time, picked by
// its number, and pokes the listed physics companions after every step so colliders keep up.
#pragma once

#include <string_view>
#include <vector>

#include "anim/UpdatePhysicOnAnimation.h"
#include "host/data/FieldVisitor.h"
#include "host/gui/Fresh.h"
#include "host/runtime/Callback.h"
#include "host/runtime/Curve.h"
#include "host/scene/Component.h"

namespace grove {

class ScaleAnimation : public Component {
public:
    // Scale factor by seconds since the start, numbered from 0; each has at least one key and
    // lasts until its last key.
    std::vector<Curve> Animations;
    // None: the component's own object.
    Ref<SceneObject> ObjectToAnimation;
    bool PlayOnCreate_0 = false;
    float StartDelay = 0;
    // Refreshed in list order after every step.
    std::vector<Ref<UpdatePhysicOnAnimation>> PhysicOnAnimation;
    // The curve PlayTest plays.
    int TestNumberAnimation = 0;

    void OnFirstFrame() override;
    void OnFrame() override;

    // Plays curve number_animation from its time 0, shown at once, replacing the end callbacks. A
    // number out of range is logged and changes nothing, not even a running animation.
    void Play(int number_animation, Callback funcEndAnimation = {});
    // Idle at once; the scale stays, the callbacks do not run.
    void Stop();
    bool IsPlay() const { return *is_playing; }
    // For a designer-bound control.
    void PlayTest();

    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;

private:
    Routine StartDelayPlay();
    void StartAnimation(int number);
    void UpdateFPS();
    void FrameAnimation();
    void EndAnimation();

    int playing_number = 0;
    // A clone starts idle: a copy of a running animation would drive the original's object and
    // run its callbacks a second time.
    Fresh<bool> is_playing;
    float timer = 0;
    float timeAnimation = 0;
    Ref<SceneObject> animatiobObjects;
    CallbackList eventEndAnimation;
};

}  // namespace grove
