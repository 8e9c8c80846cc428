#include "host/animator/Animator.h"

#include "host/scene/ComponentRegistry.h"

namespace grove {

GROVE_COMPONENT(Animator)

}  // namespace grove
