// Moves an object in a straight line, at an even pace, from where it stands when the move starts
// to a target, in a set time or at a set speed, in world or parent-relative coordinates.
#pragma once

#include <string_view>

#include "host/data/FieldVisitor.h"
#include "host/gui/Fresh.h"
#include "host/runtime/Callback.h"
#include "host/runtime/Math.h"
#include "host/scene/Component.h"

namespace grove {

class MoveAnimation : public Component {
public:
    // A stored value other than 0 counts as the second member.
    enum class SelectGlobalOrLocal { Global = 0, Local = 1 };
    enum class SelectTimeOrSpeed { Time = 0, Speed = 1 };

    SelectGlobalOrLocal PositionGlobalOrLocal = SelectGlobalOrLocal::Global;
    Vec3 EndPosition{0, 0, 0};
    SelectTimeOrSpeed _SelectTimeOrSpeed = SelectTimeOrSpeed::Time;
    // Seconds (Time) or units per second (Speed).
    float TimeOrSpeed = 1;
    // None: the component's own object.
    Ref<SceneObject> ObjectToAnimation;
    bool PlayOnCreate = false;
    float StartDelay = 0;
    // Destroys the moved object (ObjectToAnimation when set) after the end callbacks.
    bool DestroyOnEnd = false;

    void OnFirstFrame() override;
    void OnFrame() override;

    // Makes ToPosition the target of this move and of later ones.
    void Play(Vec3 ToPosition, Callback funcEndAnimation);
    // Replaces the end callbacks with funcEndAnimation (if any) and moves toward EndPosition. A
    // move that takes no time (zero duration, zero or negative speed, start on the target) puts
    // the object on the target at once and ends in the next frame hook, like any move shorter than
    // a frame; ending inside Play would let a callback that restarts it recurse without bound.
    void Play(Callback funcEndAnimation = {});
    // Idle at once where the last step left the object; nothing runs, nothing is destroyed.
    void Stop();
    bool IsPlaying() const { return *is_playing; }

    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;

private:
    Routine StartDelayPlay();
    void StartAnimation();
    void FrameAnimation();
    void EndAnimation();
    bool IsLocal() const { return PositionGlobalOrLocal != SelectGlobalOrLocal::Global; }

    // A clone starts idle: a copy of a running animation would drive the original's object and
    // run its callbacks a second time.
    Fresh<bool> is_playing;
    float timer = 0;
    float timeAnimation = 0;
    Vec3 startPosition{0, 0, 0};
    Ref<SceneObject> animatiobObjects;
    CallbackList eventEndAnimation;
};

template <>
struct EnumNames<MoveAnimation::SelectGlobalOrLocal> {
    static constexpr EnumEntry entries[] = {{"Global", 0}, {"Local", 1}};
};
template <>
struct EnumNames<MoveAnimation::SelectTimeOrSpeed> {
    static constexpr EnumEntry entries[] = {{"Time", 0}, {"Speed", 1}};
};

}  // namespace grove
