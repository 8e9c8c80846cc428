/*
 * Names the mask's one setting for visitors and registers the component.
 */
#include "host/gui/Mask.h"

#include "host/data/FieldVisitor.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

void Mask::Fields(FieldVisitor& v) { v("showMaskGraphic", showMaskGraphic); }

GROVE_COMPONENT(Mask)

}  // namespace grove
