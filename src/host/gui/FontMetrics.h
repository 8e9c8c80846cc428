// How wide glyphs are, for laying text out. The renderer that owns real fonts supplies its own
// (GuiSystem::SetFontMetrics); without one, every glyph is half its font size wide, which keeps
// headless layout close to a typical sans-serif and easy to reason about.
#pragma once

namespace grove {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one code point at a font size (the em height), in the same units.
    virtual float Advance(char32_t codepoint, float fontSize, bool bold) const = 0;
    // Distance from one line's top to the next line's top.
    virtual float LineHeight(float fontSize) const = 0;
};

class ApproxFontMetrics final : public FontMetrics {
public:
    static constexpr float kAdvance = 0.5f;      // of the font size, every glyph
    static constexpr float kBoldAdvance = 0.55f;
    static constexpr float kLineHeight = 1.2f;

    float Advance(char32_t, float fontSize, bool bold) const override {
        return fontSize * (bold ? kBoldAdvance : kAdvance);
    }
    float LineHeight(float fontSize) const override { return fontSize * kLineHeight; }
};

}  // namespace grove
