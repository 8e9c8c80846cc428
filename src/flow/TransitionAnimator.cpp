/*
 * Starts the close and open animations by name and relays their ends to the callbacks registered
 * through AddEndCallbacks. The Animator is looked up on the component's own object at creation;
 * without one, the play calls do nothing.
 */
#include "flow/TransitionAnimator.h"

#include "host/data/FieldVisitor.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

void TransitionAnimator::OnCreate() { animator = GetComponent<Animator>(); }

void TransitionAnimator::PlayClose() {
    if (animator) animator->Play(NameAnimClose);
}

void TransitionAnimator::PlayOpen() {
    if (animator) animator->Play(NameAnimOpen);
}

// Both parameters have the same type, so swapped arguments would still compile but run the centre
// actions after the opening.
void TransitionAnimator::AddEndCallbacks(Callback funcEndClose, Callback funcEndOpen) {
    eventEndOpen->Add(std::move(funcEndOpen));
    eventEndClose->Add(std::move(funcEndClose));
}

bool TransitionAnimator::Call(std::string_view operation) {
    if (operation == "EventEndClose") EventEndClose();
    else if (operation == "EventEndOpen") EventEndOpen();
    else if (operation == "PlayClose") PlayClose();
    else if (operation == "PlayOpen") PlayOpen();
    else return false;
    return true;
}

void TransitionAnimator::Fields(FieldVisitor& v) {
    v("NameAnimClose", NameAnimClose);
    v("NameAnimOpen", NameAnimOpen);
    v("animator", animator);
    v("eventEndOpen", *eventEndOpen);
    v("eventEndClose", *eventEndClose);
}

GROVE_COMPONENT(TransitionAnimator)

}  // namespace grove
