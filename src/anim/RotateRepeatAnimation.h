// Turns an object between its start angles and EndAngle for ever: always forward (round) or
// forward and back (ping-pong).
#pragma once

#include <string_view>

#include "host/data/FieldVisitor.h"
#include "host/gui/Fresh.h"
#include "host/runtime/Math.h"
#include "host/scene/Component.h"

namespace grove {

class RotateRepeatAnimation : public Component {
public:
    // A stored value other than 0 counts as the second member.
    enum class SelectGlobalOrLocal { Global = 0, Local = 1 };
    enum class SelectRoundOrPinPong { Round = 0, PinPong = 1 };
    enum class SelectTimeOrSpeed { Time = 0, Speed = 1 };

    SelectGlobalOrLocal RotateGlobalOrLocal = SelectGlobalOrLocal::Global;
    SelectRoundOrPinPong _SelectRoundOrPinPong = SelectRoundOrPinPong::Round;
    SelectTimeOrSpeed _SelectTimeOrSpeed = SelectTimeOrSpeed::Time;
    // Seconds a pass (Time) or degrees per second (Speed).
    float TimeOrSpeed = 1;
    Vec3 EndAngle{360, 0, 0};
    // None: the component's own object.
    Ref<SceneObject> ObjectToAnimation;
    bool PlayOnCreate = false;
    float StartDelay = 0;

    void OnFirstFrame() override;
    void OnFrame() override;

    // Starts, or restarts from the angles reached, with a forward pass.
    void Play();
    void Stop();
    bool IsPlaying() const { return *is_playing; }

    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;

private:
    Routine StartDelayPlay();
    void PlayFrame();
    bool IsLocal() const { return RotateGlobalOrLocal != SelectGlobalOrLocal::Global; }

    Ref<SceneObject> animatiobObjects;
    // A clone starts idle: a copy of a running animation would drive the original's object and
    // run its callbacks a second time.
    Fresh<bool> is_playing;
    // The near end of every pass.
    Vec3 start_angle{0, 0, 0};
    float timer = 0;
    float timeAnimation = 0;
    bool cycle_minus = false;
};

template <>
struct EnumNames<RotateRepeatAnimation::SelectGlobalOrLocal> {
    static constexpr EnumEntry entries[] = {{"Global", 0}, {"Local", 1}};
};
template <>
struct EnumNames<RotateRepeatAnimation::SelectRoundOrPinPong> {
    static constexpr EnumEntry entries[] = {{"Round", 0}, {"PinPong", 1}};
};
template <>
struct EnumNames<RotateRepeatAnimation::SelectTimeOrSpeed> {
    static constexpr EnumEntry entries[] = {{"Time", 0}, {"Speed", 1}};
};

}  // namespace grove
