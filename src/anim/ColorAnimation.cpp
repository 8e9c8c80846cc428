#include "anim/ColorAnimation.h"

#include "host/scene/ComponentRegistry.h"

namespace grove {

GROVE_COMPONENT(ColorAnimation)

}  // namespace grove
