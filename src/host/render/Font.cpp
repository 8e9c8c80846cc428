/*
 * Opens a TrueType face, preferably as a memory mapping, and answers measure and glyph requests
 * through stb_truetype. Load does all the setup and hands out a font only once stb has accepted
 * the file, so the other methods can rely on info_ being ready. stb keeps pointing into the file's
 * bytes, so the mapping or data_ must live as long as the font.
 */
#include "host/render/Font.h"

#include <stb_truetype.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace grove {

struct Font::Info {
    stbtt_fontinfo stb{};
};

// Defined here, where Info is complete, because destroying info_ needs its full type.
Font::~Font() {
    if (mapping_) munmap(mapping_, size_);
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* why) {
    auto fail = [&](const std::string& reason) -> std::unique_ptr<Font> {
        if (why) *why = file.string() + ": " + reason;
        return nullptr;
    };
    std::unique_ptr<Font> font(new Font());
    font->file_ = file;
    if (int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_size > 0) {
            void* m = mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (m != MAP_FAILED) {
                font->mapping_ = m;
                font->size_ = std::size_t(st.st_size);
                font->bytes_ = static_cast<const unsigned char*>(m);
            }
        }
        // The mapping stays valid after its descriptor is closed.
        close(fd);
    }
    // Reached when opening, measuring or mapping failed, and also for an empty file, which then
    // fails the size check below.
    if (!font->bytes_) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return fail("cannot be read");
        font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        font->bytes_ = font->data_.data();
        font->size_ = font->data_.size();
    }
    font->info_ = std::make_unique<Info>();
    const unsigned char* bytes = font->bytes_;
    // Fewer than 12 bytes are turned down before stb reads any of them.
    const int offset = font->size_ >= 12 ? stbtt_GetFontOffsetForIndex(bytes, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->info_->stb, bytes, offset)) return fail("not a TrueType font");
    const stbtt_fontinfo& info = font->info_->stb;
    // 1 / the scale that maps the em to one pixel is the face's units per em.
    font->units_per_em_ = 1.0f / stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->ascent_ = float(ascent) / font->units_per_em_;
    font->descent_ = float(descent) / font->units_per_em_;
    font->line_gap_ = float(gap) / font->units_per_em_;
    // Glyph index 0 stands in for code points the face lacks, so their slots get the missing-glyph
    // advance.
    for (char32_t cp = 0; cp < kCachedCodepoints; ++cp) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, font->Glyph(cp), &advance, &bearing);
        font->advances_[cp] = std::int16_t(advance);
    }
    return font;
}

int Font::Glyph(char32_t codepoint) const { return stbtt_FindGlyphIndex(&info_->stb, int(codepoint)); }

bool Font::HasGlyph(char32_t codepoint) const { return Glyph(codepoint) != 0; }

float Font::Advance(char32_t codepoint, float em) const {
    int advance = 0;
    if (codepoint < kCachedCodepoints) {
        advance = advances_[codepoint];
    } else {
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&info_->stb, Glyph(codepoint), &advance, &bearing);
    }
    // Scales font units to the asked size: an advance of 1024 at 2048 units per em and size 16
    // gives 8.
    return float(advance) * em / units_per_em_;
}

Font::Sdf Font::RenderSdf(char32_t codepoint, float em, int padding) const {
    Sdf sdf;
    const float scale = em / units_per_em_;
    // The field falls from 128 to 0 over the padding: 4 pixels give 32 a pixel. Padding of 0
    // counts as 1 to avoid dividing by zero.
    const float per_pixel = 128.0f / float(padding > 0 ? padding : 1);
    int w = 0, h = 0, x = 0, y = 0;
    unsigned char* field = stbtt_GetGlyphSDF(&info_->stb, scale, Glyph(codepoint), padding, 128, per_pixel, &w, &h, &x, &y);
    if (!field) return sdf;  // a blank glyph (the space)
    sdf.width = w;
    sdf.height = h;
    sdf.left = float(x);
    sdf.top = float(-y);  // stb counts y down from the baseline
    sdf.values.assign(field, field + std::size_t(w) * std::size_t(h));
    stbtt_FreeSDF(field, nullptr);
    return sdf;
}

}  // namespace grove
