/*
 * Moves one object in a straight line from its position at the start to EndPosition. Both Play
 * overloads lead to StartAnimation, which fixes the object, start and duration and places the
 * object once. OnFrame then advances the timer, lets FrameAnimation write the position and, on the
 * last step, calls EndAnimation for the callbacks and the optional destruction.
 */
#include "anim/MoveAnimation.h"

#include "anim/AnimationPass.h"
#include "anim/AnimationTarget.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"

namespace grove {
GROVE_COMPONENT(MoveAnimation)

void MoveAnimation::OnFirstFrame() {
    if (PlayOnCreate) StartRoutine(StartDelayPlay());
}

void MoveAnimation::OnFrame() {
    if (!*is_playing) return;
    bool end = AnimationPass::Advance(timer, timeAnimation, false, Time::deltaTime());
    FrameAnimation();
    if (end) EndAnimation();
}

Routine MoveAnimation::StartDelayPlay() {
    co_await Wait::Seconds(StartDelay);
    // Stop only clears is_playing and does not cancel this wait, so the move still starts when the
    // delay is over. A move begun during the delay is started over here, and its end callback is
    // dropped because this Play passes none.
    Play();
}

void MoveAnimation::Play(Vec3 ToPosition, Callback funcEndAnimation) {
    EndPosition = ToPosition;
    Play(std::move(funcEndAnimation));
}

void MoveAnimation::Play(Callback funcEndAnimation) {
    // Callbacks of a move that is replaced while under way are removed without being run.
    eventEndAnimation.RemoveAll();
    if (funcEndAnimation) eventEndAnimation.Add(std::move(funcEndAnimation));
    StartAnimation();
}

void MoveAnimation::Stop() { *is_playing = false; }

void MoveAnimation::StartAnimation() {
    animatiobObjects = AnimationTarget::Pick(ObjectToAnimation, gameObject());
    const Transform& t = animatiobObjects->transform();
    // The start is read in the same space, local or world, in which FrameAnimation writes; mixing
    // the two would make an object with a moved parent jump.
    startPosition = IsLocal() ? t.localPosition() : t.position();
    // In Speed mode the duration comes from the distance, so the start must be known first: 10
    // units at speed 5 take 2 seconds.
    timeAnimation = AnimationPass::PassDuration(_SelectTimeOrSpeed != SelectTimeOrSpeed::Time, TimeOrSpeed,
                                                startPosition, EndPosition);
    timer = 0;
    FrameAnimation();
    *is_playing = true;
}

void MoveAnimation::FrameAnimation() {
    float fraction = AnimationPass::Fraction(timer, timeAnimation, false);
    Vec3 position = AnimationPass::Blend(startPosition, EndPosition, fraction);
    if (!AnimationTarget::Exists(animatiobObjects)) {
        *is_playing = false;
        // A move whose object has gone becomes idle, so its end callbacks do not run unless this
        // was also its last step.
        return;
    }
    Transform& t = animatiobObjects->transform();
    if (IsLocal()) t.SetLocalPosition(position);
    else t.SetPosition(position);
}

void MoveAnimation::EndAnimation() {
    *is_playing = false;
    // The object this move moved, even if a callback starts a new move of another one.
    Ref<SceneObject> moved = animatiobObjects;
    // is_playing is already false at this point, so a callback can call Play and the new move
    // keeps running; clearing the flag afterwards would halt it.
    eventEndAnimation.Invoke();
    if (DestroyOnEnd && AnimationTarget::Exists(moved))
        if (Scene* s = moved->scene()) s->Destroy(moved.get());
}

bool MoveAnimation::Call(std::string_view operation) {
    if (operation == "Play") Play();
    else if (operation == "Stop") Stop();
    else return false;
    return true;
}

void MoveAnimation::Fields(FieldVisitor& v) {
    v("PositionGlobalOrLocal", PositionGlobalOrLocal);
    v("EndPosition", EndPosition);
    v("_SelectTimeOrSpeed", _SelectTimeOrSpeed);
    v("TimeOrSpeed", TimeOrSpeed);
    v("ObjectToAnimation", ObjectToAnimation);
    v("PlayOnCreate", PlayOnCreate);
    v("StartDelay", StartDelay);
    v("DestroyOnEnd", DestroyOnEnd);
}

}  // namespace grove
