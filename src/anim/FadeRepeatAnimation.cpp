/*
 * Sweeps an image's alpha between the two parts of StartEndValue until stopped. Play picks the
 * image, copies the pass duration and resets the clock; it is reached from OnEnable, by name
 * through Call, or after the delay that OnFirstFrame starts. OnFrame then moves timer up or down,
 * turns it into an alpha and, when a pass ends, sets up the next one.
 */
#include "anim/FadeRepeatAnimation.h"

#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

namespace {
// A component whose object is going at the end of the frame is gone as far as a sweep cares.
bool Exists(const Ref<Image>& image) { return image && !image->IsDestroyed(); }
}  // namespace

void FadeRepeatAnimation::OnFirstFrame() {
    if (PlayOnCreate) StartRoutine(StartDelayPlay());
}

void FadeRepeatAnimation::OnEnable() {
    if (PlayOnEnable) Play();
}

Routine FadeRepeatAnimation::StartDelayPlay() {
    co_await Wait::Seconds(StartDelay);
    Play();
}

void FadeRepeatAnimation::Play() {
    // The image is chosen once per Play, so a later change of ImageToAnimation counts from the
    // next Play.
    animationImage = Exists(ImageToAnimation) ? ImageToAnimation : Ref<Image>(GetComponent<Image>());
    is_playing = true;
    cycle_minus = false;
    timer = 0;
    timeAnimation = _Time;
}

void FadeRepeatAnimation::OnFrame() {
    if (!is_playing) return;
    const float delta = Time::deltaTime();
    bool passEnded = false;
    if (!cycle_minus) {
        timer += delta;
        if (timer >= timeAnimation) {
            // Time beyond the end of a pass is dropped, not carried over: with a duration of 1, a
            // timer at 0.95 plus a frame of 0.1 gives 1, not 1.05.
            timer = timeAnimation;
            passEnded = true;
        }
    } else {
        timer -= delta;
        if (timer <= 0) {
            timer = 0;
            passEnded = true;
        }
    }
    // A pass of no length is over as soon as it starts: it shows the value it ends on.
    float fraction = timeAnimation > 0 ? Mathf::Clamp01(timer / timeAnimation) : (cycle_minus ? 0.0f : 1.0f);
    const float from = StartEndValue.x, to = StartEndValue.y;
    // At the full fraction `to` is used as it is, so rounding in the blend cannot leave the alpha
    // slightly off the end value.
    const float alpha = fraction >= 1.0f ? to : from + (to - from) * fraction;
    if (Exists(animationImage)) animationImage->color.a = alpha;
    if (!passEnded) return;
    // Done after the alpha is written, so the end value is shown for a frame. PinPong leaves timer
    // at the end it reached, which is where the opposite pass begins. With a duration of 0 it
    // therefore alternates between y and x on successive frames, while Round stays on y.
    if (_SelectRoundOrPinPong == SelectRoundOrPinPong::Round) timer = 0;
    else cycle_minus = !cycle_minus;
}

bool FadeRepeatAnimation::Call(std::string_view operation) {
    if (operation == "Play") Play();
    else if (operation == "Stop") Stop();
    else return false;
    return true;
}

void FadeRepeatAnimation::Fields(FieldVisitor& v) {
    v("StartEndValue", StartEndValue);
    v("_SelectRoundOrPinPong", _SelectRoundOrPinPong);
    v("_Time", _Time);
    v("ImageToAnimation", ImageToAnimation);
    v("PlayOnCreate", PlayOnCreate);
    v("StartDelay", StartDelay);
    v("PlayOnEnable", PlayOnEnable);
    v("animationImage", animationImage);
    v("is_playing", is_playing);
    v("timer", timer);
    v("timeAnimation", timeAnimation);
    v("cycle_minus", cycle_minus);
}

GROVE_COMPONENT(FadeRepeatAnimation)

}  // namespace grove
