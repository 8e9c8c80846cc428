/*
 * Hands the fitter's mode and ratio to a field visitor under their JSON names.
 */
#include "host/gui/AspectRatioFitter.h"

#include "host/scene/ComponentRegistry.h"

namespace grove {

void AspectRatioFitter::Fields(FieldVisitor& v) {
    v("aspectMode", aspectMode);
    v("aspectRatio", aspectRatio);
}

GROVE_COMPONENT(AspectRatioFitter)

}  // namespace grove
