/*
 * Renders glyph distance fields on first request, packs them on shelves in one picture and
 * remembers where each went. Get extends the dirty rows, which TakeDirtyRows hands over and
 * clears. When no shelf fits, Reset wipes picture and glyphs, so coordinates from an older
 * generation no longer hold.
 */
#include "host/render/GlyphAtlas.h"

#include <algorithm>
#include <cstdint>

#include "host/render/Font.h"

namespace grove {

GlyphAtlas::GlyphAtlas(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height), 0) {}

void GlyphAtlas::Reset() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t(0));
    glyphs_.clear();
    shelf_x_ = shelf_y_ = shelf_height_ = 0;
    // The whole height is dirty, so that the wiped rows reach the backend's copy too.
    dirty_ = {0, height_};
    ++generation_;
}

GlyphAtlas::Rows GlyphAtlas::TakeDirtyRows() {
    Rows r = dirty_;
    dirty_ = {};
    return r;
}

GlyphAtlas::Glyph GlyphAtlas::Get(const Font& face, char32_t codepoint) {
    // Code points fit in 21 bits, so the shifted address does not overlap them. A face is known by
    // its address and must stay in place while its glyphs are kept.
    const std::uint64_t key = (std::uint64_t(reinterpret_cast<std::uintptr_t>(&face)) << 21) ^ std::uint64_t(codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    Font::Sdf sdf = face.RenderSdf(codepoint, kEm, kPadding);
    Glyph g;
    // A glyph that passes this test fits an empty picture, so the retry after Reset ends.
    if (sdf.width > 0 && sdf.height > 0 && sdf.width + 1 < width_ && sdf.height + 1 < height_) {
        // Shelves: left to right, then a new shelf below the tallest glyph of the last one; a
        // pixel of space between glyphs keeps filtering from bleeding one into the next.
        if (shelf_x_ + sdf.width + 1 > width_) {
            shelf_y_ += shelf_height_ + 1;
            shelf_x_ = 0;
            shelf_height_ = 0;
        }
        if (shelf_y_ + sdf.height + 1 > height_) {
            Reset();
            return Get(face, codepoint);
        }
        for (int y = 0; y < sdf.height; ++y)
            std::copy_n(&sdf.values[std::size_t(y) * std::size_t(sdf.width)], sdf.width,
                        &pixels_[std::size_t(shelf_y_ + y) * std::size_t(width_) + std::size_t(shelf_x_)]);
        // An empty range is replaced, not widened: 40 rows at row 200 give 200 to 240, where
        // widening {0, 0} would give 0 to 240.
        if (dirty_.first == dirty_.last) dirty_ = {shelf_y_, shelf_y_ + sdf.height};
        dirty_.first = std::min(dirty_.first, shelf_y_);
        dirty_.last = std::max(dirty_.last, shelf_y_ + sdf.height);
        g.visible = true;
        g.u0 = float(shelf_x_) / float(width_);
        g.v0 = float(shelf_y_) / float(height_);
        g.u1 = float(shelf_x_ + sdf.width) / float(width_);
        g.v1 = float(shelf_y_ + sdf.height) / float(height_);
        g.left = sdf.left / kEm;
        g.top = sdf.top / kEm;
        g.width = float(sdf.width) / kEm;
        g.height = float(sdf.height) / kEm;
        shelf_x_ += sdf.width + 1;
        shelf_height_ = std::max(shelf_height_, sdf.height);
    }
    // Invisible glyphs are kept too, so a space is not rendered again.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace grove
