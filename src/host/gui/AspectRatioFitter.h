// Keeps its object's rectangle at a width-to-height ratio, by one side from the other or by
// fitting inside (or covering) the parent's rectangle, centred as full-stretch anchors would be.
// The layout applies it; the RectTransform's own fields stay as the designer set them.
#pragma once

#include "host/data/FieldVisitor.h"
#include "host/gui/GuiComponent.h"

namespace grove {

class AspectRatioFitter : public GuiComponent {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode aspectMode = AspectMode::None;
    // Width divided by height; a ratio that is not above zero leaves the rectangle as it is.
    float aspectRatio = 1;

    void Fields(FieldVisitor& v) override;
};

template <>
struct EnumNames<AspectRatioFitter::AspectMode> {
    static constexpr EnumEntry entries[] = {{"None", 0}, {"WidthControlsHeight", 1}, {"HeightControlsWidth", 2},
                                            {"FitInParent", 3}, {"EnvelopeParent", 4}};
};

}  // namespace grove
