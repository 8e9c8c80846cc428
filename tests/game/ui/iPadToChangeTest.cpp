// The layout an element gets on phones and tablets: anchors and aspect ratio picked by the
// screen's width-to-height ratio against the threshold, once.
#include <gtest/gtest.h>

#include "host/gui/AspectRatioFitter.h"
#include "host/gui/GuiFixture.h"
#include "ui/iPadToChange.h"

namespace grove {
namespace {
using test::GuiFixture;

// Builds one panel whose starting anchors (0.1, 0.2) to (0.9, 0.8) and ratio 3 match neither the
// normal nor the pad values, so a part left alone can be told from one that was set.
struct Element {
    GuiFixture f;
    RectTransform* rect = nullptr;
    AspectRatioFitter* fitter = nullptr;
    iPadToChange* change = nullptr;

    Element(int width, int height) : f(width, height) {
        SceneObject* o = f.Add(f.MakeCanvas(), "Panel", {{0.1f, 0.2f}, {0.9f, 0.8f}, {0, 0}, {0, 0}});
        rect = o->GetComponent<RectTransform>();
        fitter = o->AddComponent<AspectRatioFitter>();
        fitter->aspectRatio = 3;
        change = o->AddComponent<iPadToChange>();
        // Each pair holds the low and high anchor of one axis, not a point: the pad pairs {0.25,
        // 0.75} and {0.3, 1} become anchorMin (0.25, 0.3) and anchorMax (0.75, 1).
        change->NormalAnchorX = {0.05f, 0.95f};
        change->PadAnchorX = {0.25f, 0.75f};
        change->NormalAnchorY = {0, 0.6f};
        change->PadAnchorY = {0.3f, 1};
        change->NormalAspect = 0.5f;
        change->PadAspect = 0.8f;
    }
};

TEST(iPadToChange, ScreensWiderThanTheThresholdGetThePadValues) {
    // The ratios are 0.5625 and 0.75 around a threshold of 0.7, then 1 and 1.001 around 1; the
    // comparison is strict, so equality stays normal.
    const struct {
        const char* name;
        int width, height;
        float threshold;
        bool pad;
    } cases[] = {
        {"portrait phone", 1080, 1920, 0.7f, false},
        {"tablet", 1536, 2048, 0.7f, true},
        {"exactly at the threshold is normal", 1000, 1000, 1, false},
        {"just above the threshold is a pad", 1001, 1000, 1, true},
    };
    for (const auto& c : cases) {
        Element e(c.width, c.height);
        // Everything has to be set before the first step, because the choice is made once.
        e.change->ScreenAspect = c.threshold;
        e.change->EnableAnchorX = e.change->EnableAnchorY = e.change->EnableAspect = true;
        e.f.host.Step();
        const Vec2 x = c.pad ? Vec2{0.25f, 0.75f} : Vec2{0.05f, 0.95f};
        const Vec2 y = c.pad ? Vec2{0.3f, 1} : Vec2{0, 0.6f};
        EXPECT_EQ(e.rect->anchorMin, (Vec2{x.x, y.x})) << c.name;
        EXPECT_EQ(e.rect->anchorMax, (Vec2{x.y, y.y})) << c.name;
        EXPECT_EQ(e.fitter->aspectRatio, c.pad ? 0.8f : 0.5f) << c.name;
    }
}

TEST(iPadToChange, OnlyTheEnabledPartsChangeAndOnlyOnce) {
    const struct {
        bool x, y, aspect;
        Vec2 min, max;
        float ratio;
    } cases[] = {
        {true, false, false, {0.25f, 0.2f}, {0.75f, 0.8f}, 3},
        {false, true, false, {0.1f, 0.3f}, {0.9f, 1}, 3},
        {false, false, true, {0.1f, 0.2f}, {0.9f, 0.8f}, 0.8f},
        {false, false, false, {0.1f, 0.2f}, {0.9f, 0.8f}, 3},
    };
    for (const auto& c : cases) {
        // The ratio is 0.75 and ScreenAspect keeps its default, so the pad values expected below
        // also need that default to lie under 0.75.
        Element e(1536, 2048);
        e.change->EnableAnchorX = c.x;
        e.change->EnableAnchorY = c.y;
        e.change->EnableAspect = c.aspect;
        e.f.host.Step();
        EXPECT_EQ(e.rect->anchorMin, c.min) << c.x << c.y << c.aspect;
        EXPECT_EQ(e.rect->anchorMax, c.max) << c.x << c.y << c.aspect;
        EXPECT_EQ(e.fitter->aspectRatio, c.ratio) << c.x << c.y << c.aspect;
    }
    Element e(1536, 2048);
    e.change->EnableAnchorX = true;
    e.f.host.Step();
    // 0.4 is neither the normal 0.05 nor the pad 0.25, so a second application would show
    // whichever way it chose.
    e.rect->anchorMin.x = 0.4f;
    e.f.host.screenWidth = 1080;
    e.f.host.Step(3);
    EXPECT_EQ(e.rect->anchorMin.x, 0.4f) << "a later change of screen is not followed";
}

}  // namespace
}  // namespace grove
