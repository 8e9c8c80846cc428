// The screen adaptation components as a designer writes them: every designer field read from
// scene data by its name.
#include <gtest/gtest.h>

#include "support/JsonFixture.h"
#include "ui/CameraFieldOfView.h"
#include "ui/FPS.h"
#include "ui/iOS_60_FPS.h"
#include "ui/iPadToChange.h"

namespace grove {
namespace {

// The values written here differ from the fields' construction defaults, and each Normal value
// differs from its Pad counterpart, so a field that is skipped or swapped with its partner fails
// its check. iOS_60_FPS is given no fields and is checked only for being present.
TEST(ScreenAdaptationData, EveryDesignerFieldIsReadByName) {
    auto root = test::BuildFromJson(R"({
      "name": "Main Camera",
      "components": [
        {"type": "Camera"},
        {"type": "CameraFieldOfView", "Constant": [5, 9], "ScreenRatio": [0.6, 0.8]},
        {"type": "iOS_60_FPS"}],
      "children": [{"name": "Panel", "components": [
        {"type": "RectTransform"}, {"type": "AspectRatioFitter"},
        {"type": "iPadToChange", "ScreenAspect": 0.75, "EnableAnchorX": true, "NormalAnchorX": [0.1, 0.9],
         "PadAnchorX": [0.2, 0.8], "EnableAnchorY": true, "NormalAnchorY": [0, 0.5], "PadAnchorY": [0.5, 1],
         "EnableAspect": true, "NormalAspect": 0.6, "PadAspect": 0.9},
        {"type": "Text"}, {"type": "FPS"}]}]
    })");
    ASSERT_TRUE(root);
    auto* fov = root->GetComponent<CameraFieldOfView>();
    // A fatal check, since the lines after it read through the pointer. The comparisons are exact:
    // a number from the JSON must become the same float as the literal.
    ASSERT_TRUE(fov);
    EXPECT_EQ(fov->Constant, (Vec2{5, 9}));
    EXPECT_EQ(fov->ScreenRatio, (Vec2{0.6f, 0.8f}));
    EXPECT_TRUE(root->GetComponent<iOS_60_FPS>());

    SceneObject* panel = root->Find("Panel");
    auto* pad = panel->GetComponent<iPadToChange>();
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->ScreenAspect, 0.75f);
    // The switches start out off, so this holds only if all three were read; a failure does not
    // tell which one was missed.
    EXPECT_TRUE(pad->EnableAnchorX && pad->EnableAnchorY && pad->EnableAspect);
    EXPECT_EQ(pad->NormalAnchorX, (Vec2{0.1f, 0.9f}));
    EXPECT_EQ(pad->PadAnchorX, (Vec2{0.2f, 0.8f}));
    EXPECT_EQ(pad->NormalAnchorY, (Vec2{0, 0.5f}));
    EXPECT_EQ(pad->PadAnchorY, (Vec2{0.5f, 1}));
    EXPECT_EQ(pad->NormalAspect, 0.6f);
    EXPECT_EQ(pad->PadAspect, 0.9f);
    ASSERT_TRUE(panel->GetComponent<FPS>());
    // The JSON gives no frequency, so the value from construction has to survive loading.
    EXPECT_EQ(panel->GetComponent<FPS>()->frequency, 1);
}

// Built directly, without a scene object or JSON, so nothing but the member defaults can supply
// these values.
TEST(ScreenAdaptationData, DefaultsAreThoseOfConstruction) {
    const CameraFieldOfView fov;
    EXPECT_EQ(fov.Constant, (Vec2{4.9f, 8}));
    EXPECT_EQ(fov.ScreenRatio, (Vec2{0.7f, 1}));
    const iPadToChange pad;
    EXPECT_EQ(pad.ScreenAspect, 0.7f);
    EXPECT_FALSE(pad.EnableAnchorX || pad.EnableAnchorY || pad.EnableAspect);
    for (Vec2 anchors : {pad.NormalAnchorX, pad.PadAnchorX, pad.NormalAnchorY, pad.PadAnchorY}) EXPECT_EQ(anchors, (Vec2{0, 1}));
    EXPECT_EQ(pad.NormalAspect, 1);
    EXPECT_EQ(pad.PadAspect, 1);
}

}  // namespace
}  // namespace grove
