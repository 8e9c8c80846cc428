/*
 * Runs a transition as a chain of callbacks. A request locks input, queues its centre action and
 * plays the close animation; EndCloseAnimation then runs the queue and starts the opening, and
 * EndOpenAnimation gives input back. The app start enters the same chain after a delay, with one
 * more action that clears the logos and the cover. OnFirstFrame has to register the two end
 * callbacks first, since they carry the chain past the closed screen.
 */
#include "flow/Transition.h"

#include "host/data/FieldVisitor.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"

namespace grove {

void Transition::OnFirstFrame() {
    // Copied once here, so a later change to TimeStartAppDelay does not alter the wait.
    timerStartAppDelay = TimeStartAppDelay;
    if (StartFrezzPrefab && scene()) {
        StartFrezzObject = scene()->Instantiate(*StartFrezzPrefab);
        StartFrezzObject->transform().SetPosition(kStartFrezzPosition);
    }
    check_transition = false;
    if (transitionAnimator)
        transitionAnimator->AddEndCallbacks(Callback(this, "EndCloseAnimation"), Callback(this, "EndOpenAnimation"));
}

void Transition::TransitionStartApp(Callback funcCenter) {
    SetLock(true);
    for (const Ref<SceneObject>& logo : LogoImages)
        if (logo) logo->SetActive(true);
    SetTouch(false);
    check_transition = true;
    if (funcCenter) eventCenterAnimation->Add(std::move(funcCenter));
    StartRoutine(DelayTransitionStartApp());
}

Routine Transition::DelayTransitionStartApp() {
    co_await Wait::Seconds(timerStartAppDelay);
    // Joins the list that already holds the caller's action, so both run at the same centre,
    // behind the closed screen.
    TransitionShowLevel(Callback(this, "StartAppCenterAnimation"));
}

void Transition::TransitionShowLevel(Callback funcCenter) {
    SetLock(true);
    if (funcCenter) eventCenterAnimation->Add(std::move(funcCenter));
    SetTouch(false);
    check_transition = true;
    if (transitionAnimator) transitionAnimator->PlayClose();
}

void Transition::EndCloseAnimation() {
    eventCenterAnimation->Invoke();
    // Emptied after each run, or the next transition would repeat the actions of this one.
    eventCenterAnimation->RemoveAll();
    if (transitionAnimator) transitionAnimator->PlayOpen();
}

void Transition::StartAppCenterAnimation() {
    for (const Ref<SceneObject>& logo : LogoImages)
        if (logo) logo->SetActive(false);
    if (StartFrezzObject && scene()) scene()->Destroy(StartFrezzObject.get());
}

void Transition::EndOpenAnimation() {
    SetTouch(true);
    check_transition = false;
    SetLock(false);
}

void Transition::SetLock(bool catchesInput) {
    if (ImageLock) ImageLock->raycastTarget = catchesInput;
}

void Transition::SetTouch(bool enabled) {
    if (TouchCamera) TouchCamera->SetEnabled(enabled);
}

bool Transition::Call(std::string_view operation) {
    // These names must match the strings given to Callback above; any other name returns false.
    if (operation == "EndCloseAnimation") EndCloseAnimation();
    else if (operation == "EndOpenAnimation") EndOpenAnimation();
    else if (operation == "StartAppCenterAnimation") StartAppCenterAnimation();
    else return false;
    return true;
}

void Transition::Fields(FieldVisitor& v) {
    v("TouchCamera", TouchCamera);
    v("TimeStartAppDelay", TimeStartAppDelay);
    v("TimeStartAppDelay_iOS_12", TimeStartAppDelay_iOS_12);
    v("transitionAnimator", transitionAnimator);
    v("ImageLock", ImageLock);
    v("LogoImages", LogoImages);
    v("StartFrezzPrefab", StartFrezzPrefab);
    v("StartFrezzObject", StartFrezzObject);
    v("timerStartAppDelay", timerStartAppDelay);
    v("check_transition", check_transition);
    v("eventCenterAnimation", *eventCenterAnimation);
}

GROVE_COMPONENT(Transition)

}  // namespace grove
