// One TrueType face read with stb_truetype: advances and vertical metrics for laying text out,
// and glyphs as signed distance fields, which the GL backend keeps in its text atlas and scales
// to any size. Sizes are em heights (what the interface calls a font size).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace grove {

class Font {
public:
    // Null, with a reason, when the file cannot be read or is not a TrueType font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string* why = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // Horizontal advance of a code point at an em size. A code point the face lacks advances as
    // the face's missing-glyph box does.
    float Advance(char32_t codepoint, float em) const;
    bool HasGlyph(char32_t codepoint) const;
    // Fractions of the em: above the baseline (positive), below it (negative), and the extra gap
    // the face asks for between lines.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return line_gap_; }
    float lineHeight() const { return ascent_ - descent_ + line_gap_; }

    // A glyph's distance field at an em size: 128 on the outline, rising inside, falling by
    // 128 / padding a pixel outside. The box is placed from the pen on the baseline, y up.
    struct Sdf {
        int width = 0, height = 0;
        float left = 0, top = 0;  // pixels from the pen to the field's top-left corner
        std::vector<std::uint8_t> values;  // rows from the top
    };
    Sdf RenderSdf(char32_t codepoint, float em, int padding) const;

private:
    Font() = default;
    int Glyph(char32_t codepoint) const;

    struct Info;
    std::filesystem::path file_;
    // The file mapped into memory (only the tables in use are ever read in), or, where it cannot
    // be mapped, read whole into `data_`.
    const unsigned char* bytes_ = nullptr;
    std::size_t size_ = 0;
    void* mapping_ = nullptr;
    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
    float units_per_em_ = 1;
    float ascent_ = 0.8f, descent_ = -0.2f, line_gap_ = 0;
    // Advances of the first code points (Latin, Greek, Cyrillic) in font units, looked up once.
    static constexpr char32_t kCachedCodepoints = 0x500;
    std::array<std::int16_t, kCachedCodepoints> advances_{};
};

}  // namespace grove
