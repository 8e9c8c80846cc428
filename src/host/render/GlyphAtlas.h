// The text atlas: glyph distance fields of the family's faces packed in rows on one
// single-channel picture, rendered the first time a glyph is asked for at a fixed em size and
// scaled by the GL backend to whatever size a text wants. Knows nothing of GL: the backend copies
// the rows that changed.
//
// When the picture is full it starts over empty (generation() grows), so that a long run with
// many scripts never runs out; the backend then rebuilds what it draws in that frame.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace grove {

class Font;

class GlyphAtlas {
public:
    static constexpr float kEm = 40;    // em size of the stored fields, in atlas pixels
    static constexpr int kPadding = 5;  // pixels of field around each outline

    struct Glyph {
        bool visible = false;  // false: nothing to draw (a space)
        // Where on the picture, in 0..1 from its top-left corner.
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        // The quad around the pen on the baseline, in ems, y up.
        float left = 0, top = 0, width = 0, height = 0;
    };

    explicit GlyphAtlas(int width = 1024, int height = 1024);

    // By value: a full atlas starts over, and that drops every glyph handed out before.
    Glyph Get(const Font& face, char32_t codepoint);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Rows written since the last TakeDirtyRows; empty when first == last.
    struct Rows {
        int first = 0, last = 0;
    };
    Rows TakeDirtyRows();
    std::uint64_t generation() const { return generation_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    void Reset();

    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;  // by face and code point
    int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
    Rows dirty_;
    std::uint64_t generation_ = 0;
};

}  // namespace grove
