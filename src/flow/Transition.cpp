#include "flow/Transition.h"

#include "host/scene/ComponentRegistry.h"

namespace grove {

void Transition::TransitionStartApp(Callback) {}

void Transition::TransitionShowLevel(Callback) {}

GROVE_COMPONENT(Transition)

}  // namespace grove
