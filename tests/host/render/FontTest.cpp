// The system's DejaVu faces as the interface measures and draws them: every letter of the game's
// two languages has a glyph, sizes scale linearly, bold is wider, and the atlas of distance
// fields packs glyphs once and starts over when it is full.
#include <gtest/gtest.h>

#include "host/render/FontFamily.h"
#include "host/render/GlyphAtlas.h"

namespace grove {
namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        family = FontFamily::Default();
        if (!family) GTEST_SKIP() << "no DejaVu fonts here (fonts-dejavu-core)";
    }
    std::shared_ptr<const FontFamily> family;
};

TEST_F(FontTest, EveryLetterOfEnglishAndRussianHasAGlyphInBothFaces) {
    std::u32string letters = U"0123456789.,:!?%-+() ";
    for (char32_t c = 'A'; c <= 'Z'; ++c) letters += {c, char32_t(c + 32)};
    for (char32_t c = 0x410; c <= 0x44F; ++c) letters += c;  // А..я
    letters += {0x401, 0x451};                                 // Ё ё
    for (bool bold : {false, true})
        for (char32_t c : letters)
            EXPECT_TRUE(c == ' ' || family->face(bold).HasGlyph(c)) << "U+" << std::hex << unsigned(c) << (bold ? " bold" : "");
    EXPECT_FALSE(family->face(false).HasGlyph(0xE000)) << "a private-use code point has none";
}

TEST_F(FontTest, MeasuresScaleWithSizeAndBoldIsWider) {
    auto metrics = family->Metrics();
    const float w20 = metrics->Advance(U'W', 20, false), w40 = metrics->Advance(U'W', 40, false);
    EXPECT_GT(w20, 5);
    EXPECT_FLOAT_EQ(w40, 2 * w20);
    EXPECT_GT(metrics->Advance(U'Ж', 40, true), metrics->Advance(U'Ж', 40, false));
    EXPECT_LT(metrics->Advance(U'i', 40, false), metrics->Advance(U'm', 40, false)) << "proportional, not fixed";
    // A line holds the ascent and descent of its face.
    const Font& f = family->face(false);
    EXPECT_GT(f.ascent(), 0.5f);
    EXPECT_LT(f.descent(), 0);
    EXPECT_FLOAT_EQ(metrics->LineHeight(50), 50 * f.lineHeight());
}

TEST_F(FontTest, AtlasKeepsEachGlyphOnceAndStartsOverWhenFull) {
    GlyphAtlas atlas(128, 128);
    const Font& face = family->face(false);
    const auto a = atlas.Get(face, U'Я');
    ASSERT_TRUE(a.visible);
    EXPECT_GT(a.width, 0.5f) << "in ems, a capital is about as wide as the em";
    EXPECT_GT(a.top, 0.6f) << "a capital stands above the baseline";
    EXPECT_LT(a.top - a.height, 0.0f) << "the padding reaches below the baseline";
    const auto rows = atlas.TakeDirtyRows();
    EXPECT_LT(rows.first, rows.last);
    const auto again = atlas.Get(face, U'Я');
    EXPECT_EQ(again.u0, a.u0);
    EXPECT_EQ(atlas.TakeDirtyRows().last, 0) << "a glyph already there writes nothing";
    EXPECT_FALSE(atlas.Get(face, U' ').visible);
    EXPECT_EQ(atlas.Get(family->face(true), U'Я').visible, true);
    EXPECT_NE(atlas.Get(family->face(true), U'Я').u0, a.u0) << "bold has glyphs of its own";

    // A 128-pixel atlas holds a handful of 50-pixel fields; the rest of the alphabet overflows it.
    const std::uint64_t generation = atlas.generation();
    for (char32_t c = 0x410; c < 0x430; ++c) {
        const auto g = atlas.Get(face, c);
        EXPECT_TRUE(g.visible);
        EXPECT_LE(g.u1, 1.0f);
        EXPECT_LE(g.v1, 1.0f);
    }
    EXPECT_GT(atlas.generation(), generation);
    EXPECT_LT(atlas.glyphCount(), 32u);
}

TEST(FontLoadTest, AFileThatIsNoFontIsRefusedWithItsName) {
    std::string why;
    EXPECT_EQ(Font::Load("/nonexistent/Sans.ttf", &why), nullptr);
    EXPECT_NE(why.find("/nonexistent/Sans.ttf"), std::string::npos) << why;
    const auto self = std::filesystem::path(GROVE_TEST_DIR) / "host/render/FontTest.cpp";
    EXPECT_EQ(Font::Load(self, &why), nullptr);
    EXPECT_NE(why.find("not a TrueType font"), std::string::npos) << why;
}

}  // namespace
}  // namespace grove
