/*
 * Runs a one-shot alpha fade on an image and its listed children. FadeIn and FadeOut set the
 * direction flags, reset the timer and call Step(0), so the start value shows at once. OnFrame
 * then feeds frame times to the same Step, where OneShotFade advances the timer and flags and
 * Apply writes the fraction as alpha.
 */
#include "anim/FadeAnimation.h"

#include "anim/OneShotFade.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

void FadeAnimation::OnCreate() {
    imageMain = GetComponent<Image>();
    if (imageMain) imageMain->raycastTarget = !EnableRaycastAnimation;
}

void FadeAnimation::OnEnable() {
    if (OnEnableFadeIn) FadeIn();
    // With both options set the fade-out wins, because FadeOut clears fadeIn and resets the timer.
    if (OnEnableFadeOut) FadeOut();
}

void FadeAnimation::OnFrame() { Step(Time::deltaTime()); }

void FadeAnimation::FadeIn() {
    fadeOut = false;
    fadeIn = true;
    timerAnimation = 0;
    if (imageMain) imageMain->raycastTarget = EnableRaycastAnimation;
    // The raycast flag has to be set before this step: with TimeAnimation at zero or less the fade
    // ends right here and Step puts the resting value back.
    Step(0);
}

void FadeAnimation::FadeOut() {
    fadeIn = false;
    fadeOut = true;
    timerAnimation = 0;
    if (imageMain) imageMain->raycastTarget = EnableRaycastAnimation;
    Step(0);
}

void FadeAnimation::Step(float elapsed) {
    // With TimeAnimation 2 and the timer reaching 0.5, the fraction is 0.25 fading in and 0.75
    // fading out.
    const OneShotFade s = OneShotFade::Step(timerAnimation, fadeIn, fadeOut, TimeAnimation, elapsed);
    if (!s.apply) return;
    if (s.ended && imageMain) imageMain->raycastTarget = !EnableRaycastAnimation;
    Apply(s.fraction);
}

void FadeAnimation::Apply(float alpha) {
    if (imageMain) imageMain->color.a = alpha;
    for (const Ref<Image>& image : ChildImages)
        if (image) image->color.a = alpha;
    for (const Ref<Text>& text : ChildTexts)
        if (text) text->color.a = alpha;
}

bool FadeAnimation::Call(std::string_view operation) {
    if (operation == "FadeIn") FadeIn();
    else if (operation == "FadeOut") FadeOut();
    else return false;
    return true;
}

void FadeAnimation::Fields(FieldVisitor& v) {
    v("TimeAnimation", TimeAnimation);
    v("OnEnableFadeIn", OnEnableFadeIn);
    v("OnEnableFadeOut", OnEnableFadeOut);
    v("EnableRaycastAnimation", EnableRaycastAnimation);
    v("ChildImages", ChildImages);
    v("ChildTexts", ChildTexts);
    v("imageMain", imageMain);
    v("timerAnimation", timerAnimation);
    v("fadeIn", fadeIn);
    v("fadeOut", fadeOut);
}

GROVE_COMPONENT(FadeAnimation)

}  // namespace grove
