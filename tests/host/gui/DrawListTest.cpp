// The interface draw list as a renderer reads it: drawing order, colours, text runs placed in
// their widgets on the screen, and texts in the world.
#include <gtest/gtest.h>

#include <string>

#include "host/gui/GuiFixture.h"
#include "host/gui/Mask.h"
#include "host/gui/Text.h"
#include "host/gui/TextMesh.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {
namespace {
using test::GuiFixture;

std::string Order(const GuiDrawList& list) {
    std::string names;
    for (const auto& item : list.items) names += item.source->name + (item.kind == GuiDrawItem::Kind::Text ? "(text) " : " ");
    return names;
}

TEST(DrawList, HierarchyOrderWithinALayerAndLayersBySortingOrder) {
    GuiFixture f;
    SceneObject* top = f.MakeCanvas(5, "Top");
    SceneObject* base = f.MakeCanvas(0, "Base");
    f.AddImage(top, "Cover", test::FullScreen());
    SceneObject* panel = &f.AddImage(base, "Panel")->gameObject();
    f.AddImage(panel, "Icon");
    f.Add(panel, "Label")->AddComponent<Text>()->text = "Hi";
    f.AddImage(base, "Sibling");
    SceneObject* hiddenMask = &f.AddImage(base, "MaskOnly")->gameObject();
    hiddenMask->AddComponent<Mask>()->showMaskGraphic = false;
    f.host.Step();
    EXPECT_EQ(Order(f.gui().drawList()), "Panel Icon Label(text) Sibling Cover ");
}

TEST(DrawList, TextRunsSitInTheirWidgetOnTheScreen) {
    GuiFixture f(540, 960);  // half the reference size: a unit is half a pixel
    auto* text = f.Add(f.MakeCanvas(), "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}})->AddComponent<RichText>();
    text->text = "Hello <color=#ff0000>world</color>";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {0, 0, 1, 0.5f};
    f.host.Step();
    const auto& items = f.gui().drawList().items;
    // Too wide for one line: "Hello" and "world", the space between them left at the break.
    ASSERT_EQ(items.size(), 2u) << Order(f.gui().drawList());
    // Widget on screen: x 220..320, y 455..505. Lines of 48 units (24 px), 100 units wide.
    EXPECT_EQ(items[0].text, "Hello");
    EXPECT_EQ(items[0].rect, (Rect{245, 480, 50, 24}));
    EXPECT_EQ(items[0].fontSize, 20);
    EXPECT_EQ(items[0].color, (ColorRGBA{0, 0, 1, 0.5f}));
    EXPECT_EQ(items[1].text, "world");
    EXPECT_EQ(items[1].rect, (Rect{245, 456, 50, 24}));
    EXPECT_EQ(items[1].color, (ColorRGBA{1, 0, 0, 0.5f})) << "a colour tag takes the widget's transparency";
}

TEST(DrawList, WorldTextSitsAroundItsObject) {
    GuiFixture f;
    SceneObject* o = f.host.scene().CreateObject("Sign");
    o->transform().SetPosition({3, 4, 5});
    auto* mesh = o->AddComponent<TextMesh>();
    mesh->text = "ab";
    f.host.Step();
    const auto& texts = f.gui().drawList().worldTexts;
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].position, (Vec3{3, 4, 5}));
    EXPECT_EQ(texts[0].text, "ab");
    // Size 10, a tenth of a unit per font unit: 1 unit wide, 1.2 tall, centred on the origin.
    EXPECT_NEAR(texts[0].local.x, -0.5f, 1e-6f);
    EXPECT_NEAR(texts[0].local.y, -0.6f, 1e-6f);
    EXPECT_NEAR(texts[0].local.width, 1.0f, 1e-6f);
    EXPECT_NEAR(texts[0].fontSize, 1.0f, 1e-6f);
    o->SetActive(false);
    f.host.Step();
    EXPECT_TRUE(f.gui().drawList().worldTexts.empty());
}

TEST(DrawList, EveryToolkitComponentLoadsByName) {
    for (const char* name : {"Canvas", "RectTransform", "Image", "Text", "RichText", "TextMesh", "Button", "ScrollRect",
                             "Mask", "AspectRatioFitter"})
        EXPECT_NE(ComponentRegistry::Instance().Find(name), nullptr) << name;
}

}  // namespace
}  // namespace grove
