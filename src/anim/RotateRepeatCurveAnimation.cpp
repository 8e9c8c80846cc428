/*
 * Drives up to three rotation axes, each from its own curve and with its own clock, duration and
 * direction. Play resets the clocks of the enabled axes and reads their durations from the curves.
 * On each frame PlayFrame reads the object's angles, lets StepAxis replace those of the enabled
 * axes, and writes all three back together.
 */
#include "anim/RotateRepeatCurveAnimation.h"

#include "anim/AnimationPass.h"
#include "anim/AnimationTarget.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {
GROVE_COMPONENT(RotateRepeatCurveAnimation)

namespace {
// One axis's step: the curve gives the absolute angle at the axis's own clock.
void StepAxis(const Curve& curve, float& timer, float duration, bool& cycle_minus, bool pinPong, float& angle) {
    bool end = AnimationPass::Advance(timer, duration, cycle_minus, Time::deltaTime());
    // Evaluated before AfterPassEnd touches the clock, so the last key's value is shown when a
    // pass ends. The result depends on the clock alone: a ping-pong return at 1.5 seconds gives
    // the same angle as the forward pass did at 1.5.
    angle = curve.Evaluate(timer);
    if (end) AnimationPass::AfterPassEnd(timer, cycle_minus, pinPong);
}
}  // namespace

void RotateRepeatCurveAnimation::OnFirstFrame() {
    if (PlayOnCreate) StartRoutine(StartDelayPlay());
}

void RotateRepeatCurveAnimation::OnFrame() {
    if (*is_playing) PlayFrame();
}

Routine RotateRepeatCurveAnimation::StartDelayPlay() {
    co_await Wait::Seconds(StartDelay);
    // Stop does not cancel the wait before this call, and a rotation already playing has its
    // enabled axes restarted here.
    Play();
}

void RotateRepeatCurveAnimation::Play() {
    animatiobObjects = AnimationTarget::Pick(ObjectToAnimation, gameObject());
    if (Enable_X) {
        // The pass lasts as long as the curve, so axes with different curves drift apart: with X
        // at 1 second and Y at 3, X makes about three passes during one of Y. An axis enabled only
        // after Play runs with the clock and duration left from its last enabled Play, or with
        // zeros if there was none.
        timeAnimation_X = Curve_X.Length();
        timer_X = 0;
        cycle_minus_X = false;
    }
    if (Enable_Y) {
        timeAnimation_Y = Curve_Y.Length();
        timer_Y = 0;
        cycle_minus_Y = false;
    }
    if (Enable_Z) {
        timeAnimation_Z = Curve_Z.Length();
        timer_Z = 0;
        cycle_minus_Z = false;
    }
    *is_playing = true;
}

void RotateRepeatCurveAnimation::Stop() { *is_playing = false; }

void RotateRepeatCurveAnimation::PlayFrame() {
    bool exists = AnimationTarget::Exists(animatiobObjects);
    // All three angles are read because SetAngles takes a whole vector; an axis that is not
    // enabled gets back what was read. Without an object the zeros are only a placeholder: the
    // clocks still advance, but nothing is written.
    Vec3 angles = exists ? AnimationTarget::Angles(animatiobObjects->transform(), IsLocal()) : Vec3{0, 0, 0};
    // The curve's value replaces the angle and is not added to it, so the angles the object had
    // before Play do not shift an enabled axis.
    if (Enable_X) PlayFrameX(angles.x);
    if (Enable_Y) PlayFrameY(angles.y);
    if (Enable_Z) PlayFrameZ(angles.z);
    if (exists) AnimationTarget::SetAngles(animatiobObjects->transform(), IsLocal(), angles);
}

void RotateRepeatCurveAnimation::PlayFrameX(float& angle) {
    StepAxis(Curve_X, timer_X, timeAnimation_X, cycle_minus_X, IsPinPong(), angle);
}
void RotateRepeatCurveAnimation::PlayFrameY(float& angle) {
    StepAxis(Curve_Y, timer_Y, timeAnimation_Y, cycle_minus_Y, IsPinPong(), angle);
}
void RotateRepeatCurveAnimation::PlayFrameZ(float& angle) {
    StepAxis(Curve_Z, timer_Z, timeAnimation_Z, cycle_minus_Z, IsPinPong(), angle);
}

bool RotateRepeatCurveAnimation::Call(std::string_view operation) {
    if (operation == "Play") Play();
    else if (operation == "Stop") Stop();
    else return false;
    return true;
}

// Only the settings are visited; the clocks, durations and directions are set up by Play.
void RotateRepeatCurveAnimation::Fields(FieldVisitor& v) {
    v("RotateGlobalOrLocal", RotateGlobalOrLocal);
    v("_SelectRoundOrPinPong", _SelectRoundOrPinPong);
    v("Enable_X", Enable_X);
    v("Curve_X", Curve_X);
    v("Enable_Y", Enable_Y);
    v("Curve_Y", Curve_Y);
    v("Enable_Z", Enable_Z);
    v("Curve_Z", Curve_Z);
    v("ObjectToAnimation", ObjectToAnimation);
    v("PlayOnCreate", PlayOnCreate);
    v("StartDelay", StartDelay);
}

}  // namespace grove
