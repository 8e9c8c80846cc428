// The art tool's SVG reader and rasteriser on small drawings whose pixels are known: exact
// coverage at edges, areas, fill rules, strokes, gradients, text, and refusals that name what
// they cannot draw.
#include <gtest/gtest.h>

#include <cmath>

#include "Raster.h"
#include "Svg.h"

namespace art {
namespace {

// The viewBox has the picture's own size, so one SVG unit is one pixel and the tests can give
// coordinates as pixels. A drawing that fails is recorded against the calling test, which still
// goes on with the picture.
Picture Draw(const std::string& body, int size = 64) {
    Picture p(size, size);
    std::string why;
    const std::string svg = "<svg viewBox=\"0 0 " + std::to_string(size) + " " + std::to_string(size) + "\">" + body + "</svg>";
    EXPECT_TRUE(DrawSvg(svg, p, why)) << why;
    return p;
}

// Summed alpha is the painted area in pixels when the shape is opaque, with partly covered edge
// pixels counted by their share.
float Coverage(const Picture& p) {
    float sum = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) sum += p.Get(x, y).a;
    return sum;
}

TEST(Svg, EdgesCoverWhatTheShapeCovers) {
    const Picture p = Draw(R"svg(<rect x="10.5" y="10" width="20" height="20" fill="#ff0000"/>)svg");
    EXPECT_NEAR(p.Get(20, 20).a, 1, 1e-4);
    EXPECT_NEAR(p.Get(20, 20).r, 1, 1e-4);
    // Pixel 10 spans x from 10 to 11 and the rectangle starts at 10.5.
    EXPECT_NEAR(p.Get(10, 20).a, 0.5f, 0.01f) << "half a pixel inside";
    EXPECT_EQ(p.Get(9, 20).a, 0);
    EXPECT_EQ(p.Get(20, 30).a, 0) << "the bottom edge is at 30";
    // 20 x 20 pixels; the two half-covered columns at the sides add up to one whole column.
    EXPECT_NEAR(Coverage(p), 400, 0.5f);
    EXPECT_NEAR(Coverage(Draw(R"svg(<circle cx="32" cy="32" r="20"/>)svg")), 3.14159f * 400, 0.01f * 3.14159f * 400);
}

TEST(Svg, FillRulesDecideHoles) {
    // Both squares wind the same way: non-zero fills the middle, even-odd leaves it open.
    const std::string rings = R"svg(d="M8 8 L56 8 L56 56 L8 56 Z M24 24 L40 24 L40 40 L24 40 Z")svg";
    // The middle lies inside both squares, a winding of 2: not zero, so it is filled, but even, so
    // the other rule leaves a hole.
    EXPECT_GT(Draw("<path " + rings + "/>").Get(32, 32).a, 0.99f);
    const Picture holed = Draw("<path fill-rule=\"evenodd\" " + rings + "/>");
    EXPECT_EQ(holed.Get(32, 32).a, 0);
    // This point is inside the outer square alone, so it must be filled under the even-odd rule as
    // well.
    EXPECT_GT(holed.Get(12, 32).a, 0.99f);
}

// A width of 4 about y = 32 covers rows 30 to 33, so the rows tested lie just inside and a little
// outside. Half opacity makes a double painting visible: the joint would come to 0.75 instead of
// 0.5.
TEST(Svg, StrokesAreAsWideAsTheirWidthAndOverlapsFillOnce) {
    const Picture p = Draw(R"svg(<path d="M8 32 L56 32 L56 8" fill="none" stroke="#000000" stroke-width="4" stroke-opacity="0.5"/>)svg");
    EXPECT_NEAR(p.Get(30, 30).a, 0.5f, 0.01f);
    EXPECT_NEAR(p.Get(30, 33).a, 0.5f, 0.01f);
    EXPECT_EQ(p.Get(30, 28).a, 0);
    EXPECT_EQ(p.Get(30, 35).a, 0);
    EXPECT_NEAR(p.Get(56, 32).a, 0.5f, 0.01f) << "the joint is covered once, not twice";
}

TEST(Svg, GradientsRunFromTheirFirstStopToTheirLast) {
    const Picture p = Draw(R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0">
        <stop offset="0" stop-color="#000000"/><stop offset="1" stop-color="#ffffff"/></linearGradient></defs>
        <rect x="0" y="0" width="64" height="64" fill="url(#g)"/>)svg");
    // Pixel centres lie half a pixel in: 0.5/64 is 0.008, 32.5/64 is 0.508 and 63.5/64 is 0.992,
    // hence the small allowances.
    EXPECT_LT(p.Get(0, 10).r, 0.02f);
    EXPECT_GT(p.Get(63, 10).r, 0.98f);
    EXPECT_NEAR(p.Get(32, 10).r, 0.5f, 0.02f);
}

TEST(Svg, TransformsArcsAndTextDraw) {
    // The upright bar turned by 45 degrees runs to the upper right, and this pixel is about 11
    // from its centre, well within the half length of 20. Turned the other way, the bar would miss
    // it.
    EXPECT_GT(Draw(R"svg(<g transform="translate(32,32) rotate(45)"><rect x="-4" y="-20" width="8" height="40"/></g>)svg").Get(40, 24).a, 0.99f);
    // A half-circle arc closed by its diameter covers half the disc.
    EXPECT_NEAR(Coverage(Draw(R"svg(<path d="M12 32 A20 20 0 0 1 52 32 Z"/>)svg")), 3.14159f * 200, 0.02f * 3.14159f * 200);
    // The letter takes two bytes in UTF-8. The bound is loose because the area depends on the
    // outline of the glyph.
    EXPECT_GT(Coverage(Draw(R"svg(<text x="32" y="44" font-size="30" font-weight="bold" text-anchor="middle">Я</text>)svg")), 100);
}

TEST(Svg, WhatItCannotDrawIsRefusedByName) {
    const struct {
        const char* svg;
        // A part of the message that must appear, not the whole of it.
        const char* says;
    } cases[] = {
        {R"svg(<svg viewBox="0 0 8 8"><image href="x.png"/></svg>)svg", "<image>"},
        {R"svg(<svg viewBox="0 0 8 8"><rect width="4" height="4" fill="red"/></svg>)svg", "colour 'red'"},
        {R"svg(<svg viewBox="0 0 8 8"><rect width="4" height="4" fill="url(#none)"/></svg>)svg", "no gradient 'none'"},
        {R"svg(<svg><rect width="4" height="4"/></svg>)svg", "viewBox"},
        {R"svg(<svg viewBox="0 0 8 8"><path d="M0 0 X 4 4"/></svg>)svg", "path command 'X'"},
    };
    for (const auto& c : cases) {
        // A new picture and message for each case, so that none can pass on what an earlier one
        // left behind.
        Picture p(8, 8);
        std::string why;
        EXPECT_FALSE(DrawSvg(c.svg, p, why)) << c.svg;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.svg << " -> " << why;
    }
}

}  // namespace
}  // namespace art
