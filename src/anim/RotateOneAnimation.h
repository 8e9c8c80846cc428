// Turns an object once from the angles it has when the turn starts to EndAngle, in a set time or
// at a set angular speed, then runs the end callbacks and can destroy the turned object.
#pragma once

#include <string_view>

#include "host/data/FieldVisitor.h"
#include "host/gui/Fresh.h"
#include "host/runtime/Callback.h"
#include "host/runtime/Math.h"
#include "host/scene/Component.h"

namespace grove {

class RotateOneAnimation : public Component {
public:
    // A stored value other than 0 counts as the second member.
    enum class SelectGlobalOrLocal { Global = 0, Local = 1 };
    enum class SelectTimeOrSpeed { Time = 0, Speed = 1 };

    SelectGlobalOrLocal RotateGlobalOrLocal = SelectGlobalOrLocal::Global;
    SelectTimeOrSpeed _SelectTimeOrSpeed = SelectTimeOrSpeed::Time;
    // Seconds (Time) or degrees per second (Speed).
    float TimeOrSpeed = 1;
    Vec3 EndAngle{360, 0, 0};
    // None: the component's own object.
    Ref<SceneObject> ObjectToAnimation;
    bool PlayOnCreate = false;
    float StartDelay = 0;
    bool DestroyOnEnd = false;

    void OnFirstFrame() override;
    void OnFrame() override;

    // Replaces the end callbacks with funcEndAnimation (if any) and starts a turn from the current
    // angles; the first change shows in the next frame hook. A turn of no length writes EndAngle
    // and ends in that frame hook.
    void Play(Callback funcEndAnimation = {});
    // Idle at once; the object keeps its angles, nothing runs.
    void Stop();
    bool IsPlaying() const { return *is_playing; }

    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;

private:
    Routine StartDelayPlay();
    void StartAnimation();
    void PlayFrame();
    void EndAnimation();
    bool IsLocal() const { return RotateGlobalOrLocal != SelectGlobalOrLocal::Global; }

    Ref<SceneObject> animatiobObjects;
    // A clone starts idle: a copy of a running animation would drive the original's object and
    // run its callbacks a second time.
    Fresh<bool> is_playing;
    Vec3 start_angle{0, 0, 0};
    float timer = 0;
    float timeAnimation = 0;
    CallbackList eventEndAnimation;
};

template <>
struct EnumNames<RotateOneAnimation::SelectGlobalOrLocal> {
    static constexpr EnumEntry entries[] = {{"Global", 0}, {"Local", 1}};
};
template <>
struct EnumNames<RotateOneAnimation::SelectTimeOrSpeed> {
    static constexpr EnumEntry entries[] = {{"Time", 0}, {"Speed", 1}};
};

}  // namespace grove
