// Screen changes behind a closing and opening animation. Stand-in with the operations the screen
// flow controller calls; the transition's own file replaces it.
#pragma once

#include "host/runtime/Callback.h"
#include "host/scene/Component.h"

namespace grove {

class Transition : public Component {
public:
    void TransitionStartApp(Callback funcCenter);
    void TransitionShowLevel(Callback funcCenter);
    bool IsTransition() const { return check_transition; }

private:
    bool check_transition = false;
};

}  // namespace grove
