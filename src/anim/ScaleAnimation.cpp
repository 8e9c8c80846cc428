/*
 * While a curve plays, each frame moves a timer along it and writes the curve's value to all three
 * scale axes of the target. Play swaps the end callbacks and hands over to StartAnimation, which
 * sets the target, curve and length before it shows the first step, because FrameAnimation reads
 * them. The flag is_playing gates the work per frame, so Stop only has to clear it.
 */
#include "anim/ScaleAnimation.h"

#include "anim/AnimationPass.h"
#include "anim/AnimationTarget.h"
#include "host/runtime/Log.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {
GROVE_COMPONENT(ScaleAnimation)

void ScaleAnimation::OnFirstFrame() {
    if (PlayOnCreate_0) StartRoutine(StartDelayPlay());
}

void ScaleAnimation::OnFrame() { UpdateFPS(); }

Routine ScaleAnimation::StartDelayPlay() {
    // When the wait ends, curve 0 replaces whatever was started in the meantime, end callbacks
    // included.
    co_await Wait::Seconds(StartDelay);
    Play(0);
}

void ScaleAnimation::Play(int number_animation, Callback funcEndAnimation) {
    // With three curves the numbers 0 to 2 pass; with an empty list even 0 is refused, so the
    // indexing further down stays in range.
    if (number_animation < 0 || number_animation >= static_cast<int>(Animations.size())) {
        Log::Error("ANIM", "Неправильный номер анимации");
        return;
    }
    eventEndAnimation.RemoveAll();
    if (funcEndAnimation) eventEndAnimation.Add(std::move(funcEndAnimation));
    StartAnimation(number_animation);
}

void ScaleAnimation::Stop() { *is_playing = false; }

void ScaleAnimation::PlayTest() { Play(TestNumberAnimation); }

void ScaleAnimation::StartAnimation(int number) {
    animatiobObjects = AnimationTarget::Pick(ObjectToAnimation, gameObject());
    playing_number = number;
    timeAnimation = Animations[static_cast<std::size_t>(playing_number)].Length();
    timer = 0;
    FrameAnimation();
    *is_playing = true;
}

void ScaleAnimation::UpdateFPS() {
    if (!*is_playing) return;
    // The result is kept until after the step, so the final scale is on the object before the end
    // callbacks run.
    bool end = AnimationPass::Advance(timer, timeAnimation, false, Time::deltaTime());
    FrameAnimation();
    if (end) EndAnimation();
}

void ScaleAnimation::FrameAnimation() {
    float value = Animations[static_cast<std::size_t>(playing_number)].Evaluate(timer);
    if (!AnimationTarget::Exists(animatiobObjects)) {
        *is_playing = false;
        return;
    }
    animatiobObjects->transform().SetLocalScale({value, value, value});
    for (const auto& companion : PhysicOnAnimation)
        if (companion) companion->FrameAnimation();
}

void ScaleAnimation::EndAnimation() {
    // Idle before the callbacks, so that one of them can chain the next curve.
    *is_playing = false;
    eventEndAnimation.Invoke();
}

bool ScaleAnimation::Call(std::string_view operation) {
    if (operation == "PlayTest") PlayTest();
    else if (operation == "Stop") Stop();
    else return false;
    return true;
}

void ScaleAnimation::Fields(FieldVisitor& v) {
    v("Animations", Animations);
    v("ObjectToAnimation", ObjectToAnimation);
    v("PlayOnCreate_0", PlayOnCreate_0);
    v("StartDelay", StartDelay);
    v("PhysicOnAnimation", PhysicOnAnimation);
    v("TestNumberAnimation", TestNumberAnimation);
}

}  // namespace grove
