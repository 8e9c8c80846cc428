// Clips everything below its object to its object's rectangle, in drawing and in hit testing
// (a scrolled list shows and catches only what lies inside its viewport).
#pragma once

#include "host/gui/GuiComponent.h"

namespace grove {

class Mask : public GuiComponent {
public:
    // Whether the object's own picture is drawn; it catches input either way.
    bool showMaskGraphic = true;

    void Fields(FieldVisitor& v) override;
};

}  // namespace grove
