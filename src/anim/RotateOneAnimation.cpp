/*
 * Turns one object from its current angles to EndAngle, then runs the end callbacks and optionally
 * destroys it. Play swaps the callbacks and calls StartAnimation, which records the object, start
 * angles and duration but writes no angle. While is_playing is set, OnFrame calls PlayFrame, which
 * advances the clock, writes the blended angles and hands the last step to EndAnimation.
 */
#include "anim/RotateOneAnimation.h"

#include "anim/AnimationPass.h"
#include "anim/AnimationTarget.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"

namespace grove {
GROVE_COMPONENT(RotateOneAnimation)

void RotateOneAnimation::OnFirstFrame() {
    if (PlayOnCreate) StartRoutine(StartDelayPlay());
}

void RotateOneAnimation::OnFrame() {
    if (*is_playing) PlayFrame();
}

Routine RotateOneAnimation::StartDelayPlay() {
    co_await Wait::Seconds(StartDelay);
    Play();
}

void RotateOneAnimation::Play(Callback funcEndAnimation) {
    eventEndAnimation.RemoveAll();
    if (funcEndAnimation) eventEndAnimation.Add(std::move(funcEndAnimation));
    StartAnimation();
}

void RotateOneAnimation::Stop() { *is_playing = false; }

void RotateOneAnimation::StartAnimation() {
    animatiobObjects = AnimationTarget::Pick(ObjectToAnimation, gameObject());
    // Angles are read in the space, local or global, in which PlayFrame writes them back.
    start_angle = AnimationTarget::Angles(animatiobObjects->transform(), IsLocal());
    // In Speed mode the duration follows from the angles to cover: from 0 to 360 on one axis at 90
    // degrees per second takes 4 seconds.
    timeAnimation = AnimationPass::PassDuration(_SelectTimeOrSpeed != SelectTimeOrSpeed::Time, TimeOrSpeed,
                                               start_angle, EndAngle);
    *is_playing = true;
    timer = 0;
}

void RotateOneAnimation::PlayFrame() {
    bool end = AnimationPass::Advance(timer, timeAnimation, false, Time::deltaTime());
    // The angles are blended as plain numbers, which is why an end of 360 gives a full turn from 0
    // instead of none: a quarter of the way through, the angle is 90.
    Vec3 angles = AnimationPass::Blend(start_angle, EndAngle, AnimationPass::Fraction(timer, timeAnimation, false));
    // An object that went mid-turn does not stop the turn: the clock runs out and the end runs.
    if (AnimationTarget::Exists(animatiobObjects))
        AnimationTarget::SetAngles(animatiobObjects->transform(), IsLocal(), angles);
    // The end comes after the angles are written, so callbacks find the object already at its
    // final angles.
    if (end) EndAnimation();
}

void RotateOneAnimation::EndAnimation() {
    *is_playing = false;
    // A callback may call Play, which can point animatiobObjects at another object; this copy
    // keeps DestroyOnEnd on the one that was turned.
    Ref<SceneObject> turned = animatiobObjects;
    eventEndAnimation.Invoke();
    if (DestroyOnEnd && AnimationTarget::Exists(turned))
        if (Scene* s = turned->scene()) s->Destroy(turned.get());
}

bool RotateOneAnimation::Call(std::string_view operation) {
    if (operation == "Play") Play();
    else if (operation == "Stop") Stop();
    else return false;
    return true;
}

void RotateOneAnimation::Fields(FieldVisitor& v) {
    v("RotateGlobalOrLocal", RotateGlobalOrLocal);
    v("_SelectTimeOrSpeed", _SelectTimeOrSpeed);
    v("TimeOrSpeed", TimeOrSpeed);
    v("EndAngle", EndAngle);
    v("ObjectToAnimation", ObjectToAnimation);
    v("PlayOnCreate", PlayOnCreate);
    v("StartDelay", StartDelay);
    v("DestroyOnEnd", DestroyOnEnd);
}

}  // namespace grove
