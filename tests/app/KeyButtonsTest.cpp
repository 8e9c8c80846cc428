// Esc and R press the interface's buttons as a finger would: the first listed button that is
// shown, can be pressed and is not covered gets a tap at its centre; a cover over the screen
// stops the key as it stops a finger.
#include <gtest/gtest.h>

#include "app/KeyButtons.h"
#include "host/data/SceneLoader.h"
#include "host/data/Settings.h"
#include "host/data/TemplateStore.h"
#include "host/gui/GuiFixture.h"
#include "host/runtime/Log.h"
#include "host/services/DialogWindow.h"

namespace grove {
namespace {

class KeyButtonsTest : public ::testing::Test, public test::GuiFixture {
protected:
    void SetUp() override {
        SceneObject* ui = MakeCanvas(0, "Interface");
        home = AddButton(ui, "ButtonHome", {{0, 1}, {0, 1}, {110, -110}, {170, 170}}, homeClicks);
        SceneObject* windows = MakeCanvas(10, "Windows");
        dialogClose = AddButton(windows, "Close", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 120}}, closeClicks);
        dialogClose->gameObject().SetActive(false);
        Settings::Set("keys", {{"Escape", {"Windows/Close", "Windows/Missing", "Interface/ButtonHome"}}});
        host.Step();
    }
    void TearDown() override { Settings::Load(); }

    // A key press and the two frames a tap spans.
    std::string Press(const char* key) {
        std::string pressed = KeyButtons::Press(host, key);
        host.Step(2);
        return pressed;
    }

    int homeClicks = 0, closeClicks = 0;
    Button* home = nullptr;
    Button* dialogClose = nullptr;
};

TEST_F(KeyButtonsTest, TheFirstButtonThatCanBePressedGetsATap) {
    EXPECT_EQ(Press("Escape"), "Interface/ButtonHome") << "the dialog's button is hidden, the missing one skipped";
    EXPECT_EQ(homeClicks, 1);

    dialogClose->gameObject().SetActive(true);
    host.Step();
    EXPECT_EQ(Press("Escape"), "Windows/Close");
    EXPECT_EQ(closeClicks, 1);
    EXPECT_EQ(homeClicks, 1);

    dialogClose->interactable = false;
    dialogClose->gameObject().SetActive(false);
    home->interactable = false;
    host.Step();
    EXPECT_EQ(Press("Escape"), "");
    EXPECT_EQ(homeClicks, 1);
    EXPECT_EQ(Press("R"), "") << "a key with no list presses nothing";
}

TEST_F(KeyButtonsTest, ACoverOverTheScreenStopsTheKeyAsItStopsAFinger) {
    SceneObject* lock = MakeCanvas(20, "Lock");
    AddImage(lock, "Cover", test::FullScreen());
    host.Step();
    EXPECT_EQ(Press("Escape"), "");
    EXPECT_EQ(homeClicks, 0);
}

TEST_F(KeyButtonsTest, AKeySettingThatIsNotAListIsReportedAndIgnored) {
    Settings::Set("keys", {{"Escape", "Interface/ButtonHome"}});
    Log::StartCapture();
    EXPECT_EQ(Press("Escape"), "");
    const auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].subsystem, "KEYS");
    EXPECT_NE(lines[0].text.find("keys.Escape"), std::string::npos) << lines[0].text;
    EXPECT_EQ(homeClicks, 0);
}

}  // namespace
}  // namespace grove

namespace grove {
namespace {

// The game's own key lists name buttons that exist where the keys look for them: the play buttons
// in the main scene, the completion window's as it is placed under the windows layer, and the
// desktop's dialog window.
TEST(KeyButtonsPaths, EveryListedPathNamesAButtonOfTheGame) {
    Settings::Load();
    HeadlessHost host;
    auto main = SceneLoader::LoadInto(host.scene(), "scenes/main.json");
    ASSERT_TRUE(main) << main.error().Message();
    Scene& scene = host.scene();
    SceneObject* windows = scene.Find("Main/WindowsCanvas/Windows");
    ASSERT_NE(windows, nullptr);
    auto window = TemplateStore::Shared().Get("templates/ui/window_complete.json");
    ASSERT_TRUE(window) << window.error().Message();
    scene.Instantiate(**window, windows);
    DialogWindow::Create(scene, {"Title", "Message", "OK", "Cancel", nullptr, nullptr});
    int checked = 0;
    for (const char* key : {"Escape", "R"})
        for (const std::string& path : KeyButtons::PathsFor(key)) {
            if (path.rfind("Advert/", 0) == 0) continue;  // made only while an advert plays
            SceneObject* o = scene.Find(path);
            EXPECT_TRUE(o && o->GetComponent<Button>()) << key << ": " << path;
            ++checked;
        }
    EXPECT_GE(checked, 6);
}

}  // namespace
}  // namespace grove
