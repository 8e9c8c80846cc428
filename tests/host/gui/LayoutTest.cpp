// Anchors, pivots, sizes and scales to screen rectangles, on screens of different sizes and shapes;
// the aspect-ratio keeper; the transform following the rectangle; and the layout cache.
#include <gtest/gtest.h>

#include "host/gui/AspectRatioFitter.h"
#include "host/gui/GuiFixture.h"

namespace grove {
namespace {
using test::GuiFixture;
using test::Placement;

// Compares within a hundredth of a pixel, as scales such as 4/3 have no exact float value. The
// name tells which table row failed.
void ExpectRect(const Rect& got, const Rect& want, const char* name) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << name;
    EXPECT_NEAR(got.y, want.y, 0.01f) << name;
    EXPECT_NEAR(got.width, want.width, 0.01f) << name;
    EXPECT_NEAR(got.height, want.height, 0.01f) << name;
}

struct LayoutCase {
    const char* name;
    int width, height;
    float match;
    Placement placement;
    Rect expected;
};

// Lays out one element per row on a fresh host. Rectangles are x, y, width, height in pixels, with
// y growing upwards from the bottom of the screen.
TEST(Layout, AnchorsAndPivotsGiveScreenRectangles) {
    const Placement centred{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}};
    // Stretched anchors make sizeDelta a difference from the parent: 1080 - 100 = 980 wide and
    // 1920 - 200 = 1720 tall. The central pivot splits the rest evenly, giving margins of 50 and
    // 100.
    const Placement margins{{0, 0}, {1, 1}, {0, 0}, {-100, -200}};
    // The pivot is the element's own top-right corner. It lands at (1080 - 20, 1920 - 30) = (1060,
    // 1890), and subtracting the 300 x 150 size gives the origin (760, 1740).
    const Placement corner{{1, 1}, {1, 1}, {-20, -30}, {300, 150}, {1, 1}};
    // Mixed anchors: stretched across, so the width is the parent's plus 0, but fixed vertically,
    // so 120 is the real height. The pivot on the bottom edge makes 40 the gap below.
    const Placement strip{{0, 0}, {1, 0}, {0, 40}, {0, 120}, {0.5f, 0}};
    const LayoutCase cases[] = {
        {"centred, reference screen", 1080, 1920, 0, centred, {440, 910, 200, 100}},
        {"centred, half-size screen", 540, 960, 0, centred, {220, 455, 100, 50}},
        {"stretched with margins, reference screen", 1080, 1920, 0, margins, {50, 100, 980, 1720}},
        {"stretched with margins, half-size screen", 540, 960, 0, margins, {25, 50, 490, 860}},
        {"top-right corner by its own corner, reference", 1080, 1920, 0, corner, {760, 1740, 300, 150}},
        {"top-right corner by its own corner, half-size", 540, 960, 0, corner, {380, 870, 150, 75}},
        {"bottom strip, reference", 1080, 1920, 0, strip, {0, 40, 1080, 120}},
        {"bottom strip, half-size", 540, 960, 0, strip, {0, 20, 540, 60}},
        // A wider screen: matching the height keeps reference pixels as pixels and widens the
        // canvas; matching the width scales everything by 1440 / 1080.
        {"centred, wide screen matched by height", 1440, 1920, 1, centred, {620, 910, 200, 100}},
        {"centred, wide screen matched by width", 1440, 1920, 0, centred, {720 - 400.0f / 3, 960 - 200.0f / 3, 800.0f / 3, 400.0f / 3}},
        {"bottom strip, wide screen matched by height", 1440, 1920, 1, strip, {0, 40, 1440, 120}},
    };
    for (const auto& c : cases) {
        GuiFixture f(c.width, c.height);
        SceneObject* canvas = f.MakeCanvas();
        // Set before the first step, so the only layout that runs already uses the row's match
        // value.
        canvas->GetComponent<Canvas>()->matchWidthOrHeight = c.match;
        SceneObject* o = f.Add(canvas, "Element", c.placement);
        f.host.Step();
        ExpectRect(f.rect(o).screenRect(), c.expected, c.name);
    }
}

// At 0.5 the result is the geometric mean of the two ratios: the width gives 1.4222, the height
// 1.0667, and the blend is about 1.2317. A plain average would give 1.2444 and fail.
TEST(Layout, ScaleFactorBlendsWidthAndHeightLogarithmically) {
    Canvas canvas;
    const struct {
        float match;
        float expected;
    } cases[] = {{0, 1536.0f / 1080}, {1, 2048.0f / 1920}, {0.5f, std::sqrt(1536.0f / 1080 * 2048.0f / 1920)}};
    for (const auto& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(1536, 2048), c.expected, 1e-5f) << c.match;
    }
    canvas.referenceResolution = {0, 0};
    // The match is still 0.5 from the loop, which does not matter here: 540 / 1080 and 960 / 1920
    // are both 0.5.
    EXPECT_NEAR(canvas.ScaleFactor(540, 960), 0.5f, 1e-6f) << "a broken reference falls back to 1080 x 1920";
    EXPECT_EQ(canvas.ScaleFactor(0, 960), 1.0f) << "no screen, no division by zero";
}

TEST(Layout, ChildrenLayInTheirParentsScaledRectangle) {
    GuiFixture f;
    SceneObject* canvas = f.MakeCanvas();
    // The pivot is the bottom-left corner, placed at (540 + 100, 960). Halving the scale shrinks
    // 400 units to 200 pixels without moving that corner.
    SceneObject* parent = f.Add(canvas, "Window", {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 400}, {0, 0}});
    parent->transform().SetLocalScale({0.5f, 0.5f, 1});
    // The parent's scaled top-right corner is (840, 1160). The child inherits the scale, so its
    // 100 units become 50 pixels and its origin is (790, 1110).
    SceneObject* child = f.Add(parent, "Close", {{1, 1}, {1, 1}, {0, 0}, {100, 100}, {1, 1}});
    f.host.Step();
    ExpectRect(f.rect(parent).screenRect(), {640, 960, 200, 200}, "parent grows from its pivot");
    ExpectRect(f.rect(child).screenRect(), {790, 1110, 50, 50}, "child in the scaled parent's corner");
    EXPECT_EQ(f.rect(parent).size(), (Vec2{400, 400})) << "units before the object's own scale";
}

// The link runs both ways: layout writes the rectangle's place into the transform, and a transform
// changed from outside is taken back into anchoredPosition.
TEST(Layout, TransformFollowsTheRectangleAndMovesIt) {
    GuiFixture f;
    SceneObject* canvas = f.MakeCanvas();
    SceneObject* o = f.Add(canvas, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 200}});
    f.host.Step();
    EXPECT_EQ(o->transform().localPosition(), (Vec3{100, -50, 0}));
    // An animation moving the object through its transform moves the rectangle.
    o->transform().SetLocalPosition({300, 50, 0});
    // The move is picked up during the step. The new centre is (540 + 300, 960 + 50), and taking
    // off half of 200 gives (740, 910).
    f.host.Step();
    EXPECT_EQ(f.rect(o).anchoredPosition, (Vec2{300, 50}));
    ExpectRect(f.rect(o).screenRect(), {740, 910, 200, 200}, "moved by its transform");
}

// Ratio is width over height. Fitting a square into 1080 x 1920 takes the smaller side, leaving
// (1920 - 1080) / 2 = 420 below. Covering takes the larger and overhangs by 420 on the left. In
// the two controlling modes the 999 is a size the fitter must replace: 400 / 2 = 200 high, or 400
// x 0.5 = 200 wide.
TEST(Layout, AspectRatioFitterModes) {
    using Mode = AspectRatioFitter::AspectMode;
    const Placement fill{{0, 0}, {1, 1}, {0, 0}, {0, 0}};
    const struct {
        const char* name;
        Mode mode;
        float ratio;
        Placement placement;
        Rect expected;
    } cases[] = {
        {"fit inside the screen", Mode::FitInParent, 1, fill, {0, 420, 1080, 1080}},
        {"cover the screen", Mode::EnvelopeParent, 1, fill, {-420, 0, 1920, 1920}},
        {"width sets height", Mode::WidthControlsHeight, 2, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 999}}, {340, 860, 400, 200}},
        {"height sets width", Mode::HeightControlsWidth, 0.5f, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {999, 400}}, {440, 760, 200, 400}},
        {"a ratio of zero leaves it alone", Mode::FitInParent, 0, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}}, {390, 910, 300, 100}},
    };
    for (const auto& c : cases) {
        GuiFixture f;
        SceneObject* o = f.Add(f.MakeCanvas(), "Picture", c.placement);
        auto* fitter = o->AddComponent<AspectRatioFitter>();
        fitter->aspectMode = c.mode;
        fitter->aspectRatio = c.ratio;
        f.host.Step();
        ExpectRect(f.rect(o).screenRect(), c.expected, c.name);
    }
}

// The version counter stands in for the work done: it has to hold still over idle frames and grow
// after a changed field or screen size.
TEST(Layout, AFrameWithNothingChangedLaysNothingOut) {
    GuiFixture f;
    SceneObject* canvas = f.MakeCanvas();
    SceneObject* panel = f.Add(canvas, "Panel");
    f.AddImage(panel, "Icon");
    f.host.Step();
    Canvas& c = *canvas->GetComponent<Canvas>();
    // Read after the first step, since the initial layout itself moves the counter.
    const auto settled = c.layoutVersion();
    f.host.Step(3);
    EXPECT_EQ(c.layoutVersion(), settled);

    // A plain field write with no notification, so the change has to be noticed by the next step.
    f.rect(panel).sizeDelta = {300, 300};
    f.host.Step();
    EXPECT_GT(c.layoutVersion(), settled);
    const auto resized = c.layoutVersion();
    f.host.screenWidth = 540;
    f.host.screenHeight = 960;
    f.host.Step();
    EXPECT_GT(c.layoutVersion(), resized) << "a new screen size lays out again";
    // The 300 units from the earlier change are now scaled by 540 / 1080, giving 150 pixels around
    // the new centre (270, 480).
    ExpectRect(f.rect(panel).screenRect(), {195, 405, 150, 150}, "after the resize");
}

}  // namespace
}  // namespace grove
