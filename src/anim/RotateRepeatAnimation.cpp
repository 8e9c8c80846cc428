/*
 * Keeps an object turning between the angles it had at Play and EndAngle, until Stop. Play fixes
 * the object, start angles and pass duration and sets the clock to a forward pass. Each OnFrame
 * while playing runs PlayFrame, which advances timer, writes the blended angles and, at the end of
 * a pass, has timer and cycle_minus prepared for the next one.
 */
#include "anim/RotateRepeatAnimation.h"

#include "anim/AnimationPass.h"
#include "anim/AnimationTarget.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {
GROVE_COMPONENT(RotateRepeatAnimation)

void RotateRepeatAnimation::OnFirstFrame() {
    if (PlayOnCreate) StartRoutine(StartDelayPlay());
}

void RotateRepeatAnimation::OnFrame() {
    if (*is_playing) PlayFrame();
}

Routine RotateRepeatAnimation::StartDelayPlay() {
    co_await Wait::Seconds(StartDelay);
    Play();
}

void RotateRepeatAnimation::Play() {
    animatiobObjects = AnimationTarget::Pick(ObjectToAnimation, gameObject());
    // A restart in mid-turn moves the near end of the sweep: with EndAngle 360, a Play at 90
    // degrees makes the following passes run between 90 and 360.
    start_angle = AnimationTarget::Angles(animatiobObjects->transform(), IsLocal());
    // The duration is worked out only here, while PlayFrame reads EndAngle on every step; changing
    // EndAngle during play alters the path but not the time of a pass.
    timeAnimation = AnimationPass::PassDuration(_SelectTimeOrSpeed != SelectTimeOrSpeed::Time, TimeOrSpeed,
                                               start_angle, EndAngle);
    cycle_minus = false;
    timer = 0;
    *is_playing = true;
}

void RotateRepeatAnimation::Stop() { *is_playing = false; }

void RotateRepeatAnimation::PlayFrame() {
    bool end = AnimationPass::Advance(timer, timeAnimation, cycle_minus, Time::deltaTime());
    Vec3 angles =
        AnimationPass::Blend(start_angle, EndAngle, AnimationPass::Fraction(timer, timeAnimation, cycle_minus));
    // Without its object the rotation runs on without effect.
    if (AnimationTarget::Exists(animatiobObjects))
        AnimationTarget::SetAngles(animatiobObjects->transform(), IsLocal(), angles);
    // Runs after the angles are written, so the frame that ends a pass shows its end angles before
    // the clock is reset or reversed. The mode is read at each pass end, so a change takes effect
    // there.
    if (end) AnimationPass::AfterPassEnd(timer, cycle_minus, _SelectRoundOrPinPong != SelectRoundOrPinPong::Round);
}

bool RotateRepeatAnimation::Call(std::string_view operation) {
    if (operation == "Play") Play();
    else if (operation == "Stop") Stop();
    else return false;
    return true;
}

void RotateRepeatAnimation::Fields(FieldVisitor& v) {
    v("RotateGlobalOrLocal", RotateGlobalOrLocal);
    v("_SelectRoundOrPinPong", _SelectRoundOrPinPong);
    v("_SelectTimeOrSpeed", _SelectTimeOrSpeed);
    v("TimeOrSpeed", TimeOrSpeed);
    v("EndAngle", EndAngle);
    v("ObjectToAnimation", ObjectToAnimation);
    v("PlayOnCreate", PlayOnCreate);
    v("StartDelay", StartDelay);
}

}  // namespace grove
