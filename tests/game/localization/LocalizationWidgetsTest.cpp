// Text widgets and pictures set by language in their first-frame hooks, including clones that
// start later and objects written as designer data.
#include <gtest/gtest.h>

#include "game/localization/LocalizationFixture.h"
#include "host/gui/Image.h"
#include "host/gui/Text.h"
#include "host/gui/TextMesh.h"
#include "host/runtime/HeadlessHost.h"
#include "host/scene/Scene.h"
#include "localization/LocalizationText.h"
#include "localization/LocalizationUIImage.h"
#include "support/JsonFixture.h"

namespace grove {
namespace {

// Places LocalizationText or LocalizationUIImage beside ordinary widgets, runs a frame and reads
// what the widgets then hold. The text or picture is set in the component's first frame, so a test
// chooses the language, builds the object and only then steps the host. The fixture adds two small
// resources on top of the clean start it inherits.
struct LocalizationWidgetsTest : LocalizationTest {
    void SetUp() override {
        // The base goes first because it clears the asset cache; run later, it would throw away
        // the two resources put below.
        LocalizationTest::SetUp();
        Resource(LocalizationManager::kEnglishResource, "Next Next\nHome Home");
        Resource(LocalizationManager::kRussianResource, "Next Далее\nHome В меню");
    }
};

TEST_F(LocalizationWidgetsTest, TheFirstKindOfTextWidgetPresentGetsTheText) {
    Settings::Set("language", "ru");
    HeadlessHost host;
    auto make = [&](const char* name) {
        SceneObject* o = host.scene().CreateObject(name);
        // The component is added before its text widget, so it can find the widget only when its
        // first frame comes, not when it is added.
        o->AddComponent<LocalizationText>()->Key = "Next";
        return o;
    };
    SceneObject* plainOnly = make("Plain");
    auto* plain = plainOnly->AddComponent<Text>();
    SceneObject* richOnly = make("Rich");
    auto* rich = richOnly->AddComponent<RichText>();
    SceneObject* meshOnly = make("Mesh");
    auto* mesh = meshOnly->AddComponent<TextMesh>();
    SceneObject* both = make("Both");
    auto* bothRich = both->AddComponent<RichText>();
    bothRich->text = "untouched";
    // The rich text was added earlier, yet the plain one is filled: the kind of widget decides,
    // not the order of adding.
    auto* bothPlain = both->AddComponent<Text>();
    SceneObject* uiAndMesh = make("UiAndMesh");
    auto* uiText = uiAndMesh->AddComponent<Text>();
    auto* sideMesh = uiAndMesh->AddComponent<TextMesh>();
    sideMesh->text = "untouched";
    // An object with no text widget at all must get through the frame without trouble.
    make("Nothing");
    SceneObject* unset = host.scene().CreateObject("Unset");
    unset->AddComponent<LocalizationText>();
    auto* unsetText = unset->AddComponent<Text>();

    host.Step();
    EXPECT_EQ(plain->text, "Далее");
    EXPECT_EQ(rich->text, "Далее");
    EXPECT_EQ(mesh->text, "Далее");
    EXPECT_EQ(bothPlain->text, "Далее");
    EXPECT_EQ(bothRich->text, "untouched") << "the plain text comes first";
    EXPECT_EQ(uiText->text, "Далее");
    EXPECT_EQ(sideMesh->text, "untouched");
    EXPECT_EQ(unsetText->text, " ") << "an unset key finds nothing";
}

TEST_F(LocalizationWidgetsTest, AWidgetClonedLaterGetsItsTextAtItsOwnFirstFrame) {
    Settings::Set("language", "en");
    HeadlessHost host;
    auto window = test::BuildFromJson(R"({"name": "Window", "children": [
        {"name": "HomeLabel", "components": [{"type": "Text", "text": "?"}, {"type": "LocalizationText", "Key": "Home"}]}]})");
    ASSERT_TRUE(window);
    // The host is five frames old before the clone exists, so the clone's first frame cannot be
    // mistaken for the host's.
    host.Step(5);
    SceneObject* clone = host.scene().Instantiate(*window);
    auto* label = clone->Find("HomeLabel")->GetComponent<Text>();
    // Instantiating alone changes nothing; the designer's text stays until the clone's first
    // frame.
    EXPECT_EQ(label->text, "?");
    host.Step();
    EXPECT_EQ(label->text, "Home");
    label->text = "changed";
    host.Step();
    EXPECT_EQ(label->text, "changed") << "set once, not every frame";
}

TEST_F(LocalizationWidgetsTest, PicturesFollowTheLanguageWithEnglishForEveryOther) {
    // Both sprites live outside the loop, so their addresses stay valid for the table's plain
    // pointers and tell which picture was chosen.
    auto en = std::make_shared<Sprite>();
    auto ru = std::make_shared<Sprite>();
    struct Case {
        const char* language;
        bool withRussian;
        bool withEnglish;
        // Null is expected for English without an English picture: the Russian one is no
        // substitute, and the placeholder does not stay.
        const Sprite* shown;
    } cases[] = {
        {"ru", true, true, ru.get()},
        {"ru", false, true, en.get()},
        {"uk", true, true, en.get()},
        {"be", true, true, en.get()},
        {"en", true, true, en.get()},
        {"en", true, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " ru:" << c.withRussian << " en:" << c.withEnglish);
        Settings::Set("language", c.language);
        // The language is read once per manager, so the shared one is dropped for the new setting
        // to count.
        SharedInstances::ResetAll();
        HeadlessHost host;
        SceneObject* o = host.scene().CreateObject("Logo");
        auto* image = o->AddComponent<Image>();
        // The placeholder is a third sprite, different from both candidates, so an image left
        // untouched would fail in each row.
        image->sprite = AssetRef<Sprite>(std::make_shared<Sprite>(), "ui/placeholder.png");
        auto* pictures = o->AddComponent<LocalizationUIImage>();
        if (c.withEnglish) pictures->SpriteEN = AssetRef<Sprite>(en, "ui/logo_en.png");
        if (c.withRussian) pictures->SpriteRU = AssetRef<Sprite>(ru, "ui/logo_ru.png");
        host.Step();
        EXPECT_EQ(image->sprite.get(), c.shown);
    }
}

}  // namespace
}  // namespace grove
