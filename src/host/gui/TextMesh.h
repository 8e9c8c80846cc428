// A text placed in the world on its object's transform, on the object's x-y plane. The alignment
// says where the text sits around the object's origin (MiddleCenter: centred on it; UpperLeft:
// hanging below and to the right of it) and how its lines line up. One font unit is
// characterSize / 10 world units, so fontSize 10 with characterSize 1 is one unit tall.
#pragma once

#include <string>

#include "host/gui/Fresh.h"
#include "host/gui/GuiDrawList.h"
#include "host/gui/TextLayout.h"
#include "host/scene/Component.h"

namespace grove {

class TextMesh : public Component {
public:
    std::string text;
    float fontSize = 10;
    float characterSize = 1;
    ColorRGBA color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;

    static constexpr float kUnitsPerFontUnit = 0.1f;

    // The last layout, in font units around the origin.
    const TextLayout& layout() const { return *layout_; }
    void AppendDrawList(GuiDrawList& list, const FontMetrics& metrics, std::uint64_t metricsVersion);

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    Fresh<TextLayout> layout_;
};

}  // namespace grove
