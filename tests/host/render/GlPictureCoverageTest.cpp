// What of a picture the interface pass may leave out or draw unblended: the boxes read from its
// alpha, and the parts a picture is drawn in at a given scale.
#include <gtest/gtest.h>

#include <vector>

#include "host/render/GlPictureCoverage.h"

namespace grove {
namespace {

// A picture of `w` x `h` with the given alpha where `alpha(x, y)` says.
template <class F>
GlPictureCoverage::Coverage Picture(int w, int h, F alpha, bool clamp = true) {
    std::vector<std::uint8_t> rgba(std::size_t(w * h * 4), 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rgba[std::size_t(y * w + x) * 4 + 3] = std::uint8_t(alpha(x, y));
    return GlPictureCoverage::Measure(w, h, rgba.data(), clamp);
}

bool Same(GlPictureCoverage::Box a, GlPictureCoverage::Box b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

TEST(GlPictureCoverageTest, BoxesOfTheSeeThroughAndTheSolid) {
    // An L of solid texels (a tall bar and a wide foot) with a faint texel off to the side.
    auto c = Picture(40, 30, [](int x, int y) {
        if (x >= 5 && x < 10 && y >= 2 && y < 28) return 255;
        if (x >= 5 && x < 35 && y >= 2 && y < 8) return 255;
        return x == 38 && y == 20 ? 1 : 0;
    });
    EXPECT_TRUE(Same(c.visible, {5, 2, 39, 28}));
    EXPECT_TRUE(Same(c.opaque, {5, 2, 35, 8})) << "the foot (180 texels) beats the bar (130)";

    auto clear = Picture(8, 8, [](int, int) { return 0; });
    EXPECT_TRUE(clear.visible.empty());
    EXPECT_TRUE(clear.opaque.empty());
}

TEST(GlPictureCoverageTest, PartsKeepFilteringOnTheRightSide) {
    // A 64-texel picture, clear 8 texels round a solid middle.
    auto c = Picture(64, 64, [](int x, int y) { return x >= 8 && x < 56 && y >= 8 && y < 56 ? 255 : 0; });
    GlPictureCoverage::Part parts[5];
    ASSERT_EQ(GlPictureCoverage::Split(c, 1, true, parts), 5);
    EXPECT_TRUE(parts[0].opaque);
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(parts[i].opaque);
    // One texel a pixel: the middle keeps 3 texels clear of the rim, the drawn box reaches 3 out.
    EXPECT_FLOAT_EQ(parts[0].u0, 11 / 64.0f);
    EXPECT_FLOAT_EQ(parts[0].u1, 53 / 64.0f);
    EXPECT_FLOAT_EQ(parts[1].v0, 5 / 64.0f);
    // Minified by 4, filtering reads two levels down: the middle shrinks further.
    GlPictureCoverage::Part small[5];
    ASSERT_EQ(GlPictureCoverage::Split(c, 4, true, small), 5);
    EXPECT_GT(small[0].u0, parts[0].u0);

    EXPECT_EQ(GlPictureCoverage::Split(c, 1, false, parts), 1) << "a see-through tint has no solid middle";
    EXPECT_FALSE(parts[0].opaque);
    EXPECT_EQ(GlPictureCoverage::Split(Picture(4, 4, [](int, int) { return 0; }), 1, true, parts), 0) << "nothing shows";
    auto wraps = Picture(64, 64, [](int x, int y) { return x >= 8 && x < 56 && y >= 8 && y < 56 ? 255 : 0; }, false);
    ASSERT_EQ(GlPictureCoverage::Split(wraps, 1, true, parts), 5);
    EXPECT_FLOAT_EQ(parts[1].u0, 0) << "a wrapping picture is not trimmed";
    EXPECT_EQ(GlPictureCoverage::Split(GlPictureCoverage::Coverage{}, 1, true, parts), 1) << "unknown: drawn whole";
    EXPECT_FLOAT_EQ(parts[0].u1, 1);
}

}  // namespace
}  // namespace grove
