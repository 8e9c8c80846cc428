/*
 * Registers the SeedInside component, which has no behaviour of its own.
 */
#include "level/SeedInside.h"

#include "host/scene/ComponentRegistry.h"

namespace grove {

GROVE_COMPONENT(SeedInside)

}  // namespace grove
