// Plays the transition's close and open animations by the state names the designer set, and
// passes on their ends, which the animations themselves signal through their events.
#pragma once

#include <string>
#include <string_view>

#include "host/animator/Animator.h"
#include "host/gui/Fresh.h"
#include "host/runtime/Callback.h"
#include "host/scene/Component.h"

namespace grove {

class TransitionAnimator : public Component {
public:
    std::string NameAnimClose;
    std::string NameAnimOpen;
    Ref<Animator> animator;
    // Filled at run time by the transition; empty on a copy, which belongs to no transition yet.
    Fresh<CallbackList> eventEndOpen;
    Fresh<CallbackList> eventEndClose;

    void OnCreate() override;

    void PlayClose();
    void PlayOpen();
    void AddEndCallbacks(Callback funcEndClose, Callback funcEndOpen);
    // Called by the close animation once the screen is fully covered, and by the open animation at
    // its end.
    void EventEndClose() { eventEndClose->Invoke(); }
    void EventEndOpen() { eventEndOpen->Invoke(); }

    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace grove
