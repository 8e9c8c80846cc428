// Esc and R press the interface's buttons as a finger would: the first listed button that is
// shown, can be pressed and is not covered gets a tap at its centre; a cover over the screen
// stops the key as it stops a finger.
#include <gtest/gtest.h>

#include "app/KeyButtons.h"
#include "host/data/Settings.h"
#include "host/gui/GuiFixture.h"
#include "host/runtime/Log.h"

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
