/*
 * Blends an image's colour over time. ColorTo and ColorOut choose the direction and restart the
 * clock, OnFrame feeds the frame time to Step, and Apply turns the fraction that OneShotFade gives
 * into a colour.
 */
#include "anim/ColorAnimation.h"

#include "anim/OneShotFade.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

void ColorAnimation::OnCreate() { imageMain = GetComponent<Image>(); }

void ColorAnimation::OnFrame() { Step(Time::deltaTime()); }

void ColorAnimation::ColorTo() {
    colorOut = false;
    colorTo = true;
    timerAnimation = 0;
    Step(0);
}

void ColorAnimation::ColorOut() {
    // Dropping the opposite flag leaves one direction set even when the call comes in the middle
    // of a ColorTo.
    colorTo = false;
    colorOut = true;
    timerAnimation = 0;
    Step(0);
}

void ColorAnimation::Step(float elapsed) {
    const OneShotFade s = OneShotFade::Step(timerAnimation, colorTo, colorOut, TimeAnimation, elapsed);
    if (s.apply) Apply(s.fraction);
}

void ColorAnimation::Apply(float fraction) {
    // Without an image just the write is skipped. Otherwise fraction 0.25 between alpha 0 and 0.8
    // shows alpha 0.2.
    if (!imageMain) return;
    fraction = Mathf::Clamp01(fraction);
    // The blend at 1 can miss ColorTwo by a rounding step; the end must show it exactly.
    imageMain->color = fraction >= 1.0f ? ColorTwo : ColorRGBA::Lerp(ColorOne, ColorTwo, fraction);
}

bool ColorAnimation::Call(std::string_view operation) {
    if (operation == "ColorTo") ColorTo();
    else if (operation == "ColorOut") ColorOut();
    else return false;
    return true;
}

void ColorAnimation::Fields(FieldVisitor& v) {
    v("TimeAnimation", TimeAnimation);
    v("ColorOne", ColorOne);
    v("ColorTwo", ColorTwo);
    v("imageMain", imageMain);
    v("timerAnimation", timerAnimation);
    v("colorTo", colorTo);
    v("colorOut", colorOut);
}

GROVE_COMPONENT(ColorAnimation)

}  // namespace grove
