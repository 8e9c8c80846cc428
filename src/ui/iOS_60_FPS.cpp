/*
 * Registers iOS_60_FPS as a scene component; its one hook does nothing.
 */
#include "ui/iOS_60_FPS.h"

#include "host/scene/ComponentRegistry.h"

namespace grove {

GROVE_COMPONENT(iOS_60_FPS)

}  // namespace grove
