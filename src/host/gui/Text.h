// A text in its object's rectangle: one style, aligned in the rectangle, wrapped at its width
// when `wrap` is on (lines that do not fit run past the bottom; nothing is cut).
#pragma once

#include <string>

#include "host/gui/Fresh.h"
#include "host/gui/Graphic.h"
#include "host/gui/TextLayout.h"

namespace grove {

class Text : public Graphic {
public:
    Text() { color = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}; }

    std::string text;
    float fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;

    // The last layout, in canvas units from the rectangle's bottom-left corner.
    const TextLayout& layout() const { return *layout_; }

    void Emit(const GuiEmit& at) override;
    void Fields(FieldVisitor& v) override;

protected:
    virtual bool rich() const { return false; }

private:
    Fresh<TextLayout> layout_;
};

// A text with markup: <b>, <i>, <color=#rrggbb> and <size=n>, each closed by its </...> (see
// TextLayout for the details).
class RichText : public Text {
protected:
    bool rich() const override { return true; }
};

}  // namespace grove
