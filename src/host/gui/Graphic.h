// Something a canvas draws in its object's rectangle: a picture or a text. One per object.
#pragma once

#include <cstdint>

#include "host/gui/GuiComponent.h"
#include "host/gui/GuiDrawList.h"

namespace grove {

class FontMetrics;

// Where and how a graphic draws this frame.
struct GuiEmit {
    GuiDrawList& list;
    Rect rect;          // the object's screen rectangle
    Vec2 scale;         // pixels per canvas unit inside it
    int clip;           // index into list.clips, or -1
    const FontMetrics& metrics;
    std::uint64_t metricsVersion;
};

class Graphic : public GuiComponent {
public:
    ColorRGBA color{1, 1, 1, 1};

    // A multiplier over `color` that its Button sets to show the button's state; designer and
    // animation changes to `color` stay untouched by it.
    ColorRGBA tint() const { return tint_; }
    void SetTint(ColorRGBA t) { tint_ = t; }
    ColorRGBA drawColor() const { return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}; }

    virtual void Emit(const GuiEmit& at) = 0;

private:
    ColorRGBA tint_{1, 1, 1, 1};
};

}  // namespace grove
