// What of a picture the interface pass may leave out: the box of texels that show, and the part a
// picture is drawn in at a given scale, far enough out that filtering reads nothing left out.
#include <gtest/gtest.h>

#include <vector>

#include "host/render/GlPictureCoverage.h"

namespace grove {
namespace {

// A 64-texel square picture, clear but for a 48-texel middle (faint texels at two of its corners).
GlPictureCoverage::Coverage Framed(bool clamp = true) {
    std::vector<std::uint8_t> rgba(64 * 64 * 4, 255);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool in = x >= 8 && x < 56 && y >= 8 && y < 56;
            const bool faint = (x == 8 && y == 8) || (x == 55 && y == 55);
            rgba[std::size_t(y * 64 + x) * 4 + 3] = faint ? 1 : in ? 200 : 0;
        }
    return GlPictureCoverage::Measure(64, 64, rgba.data(), clamp);
}

TEST(GlPictureCoverageTest, PartShownReachesAsFarAsFilteringReads) {
    const auto c = Framed();
    EXPECT_EQ(c.visible.x0, 8);
    EXPECT_EQ(c.visible.y1, 56);
    GlPictureCoverage::Part p;
    ASSERT_TRUE(GlPictureCoverage::Shown(c, 1, p));
    // One texel a pixel: bilinear reads a texel round, kept with room to spare.
    EXPECT_FLOAT_EQ(p.u0, 5 / 64.0f);
    EXPECT_FLOAT_EQ(p.v1, 59 / 64.0f);
    // Minified by 1.5 (levels 0 and 1 are read) and by 3 (up to level 2): the part grows with the
    // levels read.
    GlPictureCoverage::Part half, third;
    ASSERT_TRUE(GlPictureCoverage::Shown(c, 1.5f, half));
    ASSERT_TRUE(GlPictureCoverage::Shown(c, 3, third));
    EXPECT_FLOAT_EQ(half.u0, 3 / 64.0f);
    EXPECT_FLOAT_EQ(third.u0, 0);
    EXPECT_FLOAT_EQ(third.u1, 1);
}

TEST(GlPictureCoverageTest, PicturesThatCannotBeTrimmed) {
    GlPictureCoverage::Part p;
    std::vector<std::uint8_t> clear(4 * 4 * 4, 0);
    EXPECT_FALSE(GlPictureCoverage::Shown(GlPictureCoverage::Measure(4, 4, clear.data(), true), 1, p)) << "nothing shows";
    ASSERT_TRUE(GlPictureCoverage::Shown(Framed(/*clamp=*/false), 1, p));
    EXPECT_FLOAT_EQ(p.u0, 0) << "a wrapping picture reads its far side at the edges";
    EXPECT_FLOAT_EQ(p.u1, 1);
    ASSERT_TRUE(GlPictureCoverage::Shown(GlPictureCoverage::Coverage{}, 1, p)) << "unknown: drawn whole";
    EXPECT_FLOAT_EQ(p.v0, 0);
    EXPECT_FLOAT_EQ(p.v1, 1);
}

}  // namespace
}  // namespace grove
