// Sets each enabled axis's angle from its own curve (an absolute angle in degrees by time), each
// axis repeating round or ping-pong on its own clock; axes not enabled keep the angles the object
// reads back.
#pragma once

#include <string_view>

#include "host/data/FieldVisitor.h"
#include "host/gui/Fresh.h"
#include "host/runtime/Curve.h"
#include "host/runtime/Math.h"
#include "host/scene/Component.h"

namespace grove {

class RotateRepeatCurveAnimation : public Component {
public:
    // A stored value other than 0 counts as the second member.
    enum class SelectGlobalOrLocal { Global = 0, Local = 1 };
    enum class SelectRoundOrPinPong { Round = 0, PinPong = 1 };

    SelectGlobalOrLocal RotateGlobalOrLocal = SelectGlobalOrLocal::Global;
    // The same for all three axes.
    SelectRoundOrPinPong _SelectRoundOrPinPong = SelectRoundOrPinPong::Round;
    // An enabled axis's curve has at least one key; its last key's time is the pass duration.
    bool Enable_X = false;
    Curve Curve_X = Curve::Linear(0, 0, 1, 0);
    bool Enable_Y = false;
    Curve Curve_Y = Curve::Linear(0, 0, 1, 0);
    bool Enable_Z = false;
    Curve Curve_Z = Curve::Linear(0, 0, 1, 0);
    // None: the component's own object.
    Ref<SceneObject> ObjectToAnimation;
    bool PlayOnCreate = false;
    float StartDelay = 0;

    void OnFirstFrame() override;
    void OnFrame() override;

    // Restarts the enabled axes' clocks forward; disabled axes' clocks are left as they were.
    void Play();
    void Stop();
    bool IsPlaying() const { return *is_playing; }

    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;

private:
    Routine StartDelayPlay();
    void PlayFrame();
    void PlayFrameX(float& angle);
    void PlayFrameY(float& angle);
    void PlayFrameZ(float& angle);
    bool IsLocal() const { return RotateGlobalOrLocal != SelectGlobalOrLocal::Global; }
    bool IsPinPong() const { return _SelectRoundOrPinPong != SelectRoundOrPinPong::Round; }

    Ref<SceneObject> animatiobObjects;
    // A clone starts idle: a copy of a running animation would drive the original's object and
    // run its callbacks a second time.
    Fresh<bool> is_playing;
    float timer_X = 0, timeAnimation_X = 0;
    bool cycle_minus_X = false;
    float timer_Y = 0, timeAnimation_Y = 0;
    bool cycle_minus_Y = false;
    float timer_Z = 0, timeAnimation_Z = 0;
    bool cycle_minus_Z = false;
};

template <>
struct EnumNames<RotateRepeatCurveAnimation::SelectGlobalOrLocal> {
    static constexpr EnumEntry entries[] = {{"Global", 0}, {"Local", 1}};
};
template <>
struct EnumNames<RotateRepeatCurveAnimation::SelectRoundOrPinPong> {
    static constexpr EnumEntry entries[] = {{"Round", 0}, {"PinPong", 1}};
};

}  // namespace grove
