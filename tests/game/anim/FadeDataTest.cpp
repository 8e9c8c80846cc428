// The fade and colour animations as a designer writes them: every designer field read from scene
// data by its name, the repeat style by its member name.
#include <gtest/gtest.h>

#include "anim/ColorAnimation.h"
#include "anim/FadeAnimation.h"
#include "anim/FadeRepeatAnimation.h"
#include "support/JsonFixture.h"

namespace grove {
namespace {

// Builds an object with two children from JSON text and compares the fields of its three animation
// components with what the text says, then compares the fields of freshly constructed components
// with their defaults. The numbers, flags, colours and style in the text all differ from those
// defaults, so a field that was not read shows up as a failure. When a default changes, check that
// the JSON value still differs from it, or this test can no longer tell reading from skipping.
TEST(FadeData, EveryDesignerFieldIsReadByName) {
    auto root = test::BuildFromJson(R"({
      "name": "Window",
      "components": [
        {"type": "Image"},
        {"type": "FadeAnimation", "TimeAnimation": 0.4, "OnEnableFadeIn": true, "OnEnableFadeOut": true,
         "EnableRaycastAnimation": false, "ChildImages": [{"ref": "Icon"}], "ChildTexts": [{"ref": "Label"}]},
        {"type": "ColorAnimation", "TimeAnimation": 0.6, "ColorOne": [0.1, 0.2, 0.3, 0.4], "ColorTwo": [1, 0.5, 0, 1]},
        {"type": "FadeRepeatAnimation", "StartEndValue": [0.2, 0.7], "_SelectRoundOrPinPong": "PinPong",
         "_Time": 2, "ImageToAnimation": {"ref": "Icon"}, "PlayOnCreate": true, "StartDelay": 0.5,
         "PlayOnEnable": true}],
      "children": [
        {"name": "Icon", "components": [{"type": "Image"}]},
        {"name": "Label", "components": [{"type": "Text"}]}]
    })");
    ASSERT_TRUE(root);
    // The references in the text name these children before the text lists them, so they can be
    // resolved only once the whole tree is there. They are compared by pointer to the component,
    // not to the object that carries it.
    Image* icon = root->Find("Icon")->GetComponent<Image>();
    Text* label = root->Find("Label")->GetComponent<Text>();

    auto* fade = root->GetComponent<FadeAnimation>();
    // A fatal check, since the lines below go through the pointer; the size checks guard the
    // indexing in the same way.
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->TimeAnimation, 0.4f);
    EXPECT_TRUE(fade->OnEnableFadeIn && fade->OnEnableFadeOut);
    EXPECT_FALSE(fade->EnableRaycastAnimation);
    ASSERT_EQ(fade->ChildImages.size(), 1u);
    EXPECT_EQ(fade->ChildImages[0].get(), icon);
    ASSERT_EQ(fade->ChildTexts.size(), 1u);
    EXPECT_EQ(fade->ChildTexts[0].get(), label);

    auto* color = root->GetComponent<ColorAnimation>();
    ASSERT_TRUE(color);
    EXPECT_EQ(color->TimeAnimation, 0.6f);
    EXPECT_EQ(color->ColorOne, (ColorRGBA{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(color->ColorTwo, (ColorRGBA{1, 0.5f, 0, 1}));

    auto* repeat = root->GetComponent<FadeRepeatAnimation>();
    ASSERT_TRUE(repeat);
    EXPECT_EQ(repeat->StartEndValue, (Vec2{0.2f, 0.7f}));
    EXPECT_EQ(repeat->_SelectRoundOrPinPong, FadeRepeatAnimation::SelectRoundOrPinPong::PinPong);
    EXPECT_EQ(repeat->_Time, 2);
    EXPECT_EQ(repeat->ImageToAnimation.get(), icon);
    EXPECT_TRUE(repeat->PlayOnCreate && repeat->PlayOnEnable);
    EXPECT_EQ(repeat->StartDelay, 0.5f);
}

TEST(FadeData, DefaultsAreThoseOfConstruction) {
    // Constructed on its own, with no object or host, so the values come from the member
    // initialisers or constructor alone.
    const FadeAnimation fade;
    EXPECT_EQ(fade.TimeAnimation, 1);
    EXPECT_FALSE(fade.OnEnableFadeIn || fade.OnEnableFadeOut || fade.IsWork());
    EXPECT_TRUE(fade.EnableRaycastAnimation);
    const ColorAnimation color;
    EXPECT_EQ(color.TimeAnimation, 1);
    EXPECT_EQ(color.ColorOne, ColorRGBA::Clear());
    EXPECT_EQ(color.ColorTwo, ColorRGBA::Clear());
    const FadeRepeatAnimation repeat;
    EXPECT_EQ(repeat.StartEndValue, (Vec2{0, 1}));
    EXPECT_EQ(repeat._SelectRoundOrPinPong, FadeRepeatAnimation::SelectRoundOrPinPong::Round);
    EXPECT_EQ(repeat._Time, 1);
    EXPECT_FALSE(repeat.PlayOnCreate || repeat.PlayOnEnable || repeat.is_playing);
    EXPECT_EQ(repeat.StartDelay, 0);
}

}  // namespace
}  // namespace grove
