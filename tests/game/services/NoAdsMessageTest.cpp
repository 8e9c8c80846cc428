// The no-advert message: the "NoAds" text of the player's language in the message dialog with one
// "OK" button, whose press closes it, notes "OK" in the debug log and changes nothing else.
#include <gtest/gtest.h>

#include "game/localization/LocalizationFixture.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Log.h"
#include "host/services/DesktopMessageDialog.h"
#include "services/NoAdsMessage.h"

namespace grove {
namespace {

struct NoAdsMessageTest : LocalizationTest {
    void SetUp() override {
        LocalizationTest::SetUp();
        dialog = static_cast<DesktopMessageDialog*>(MessageDialog::SetActive(std::make_unique<DesktopMessageDialog>()));
    }
    void TearDown() override {
        MessageDialog::SetActive(nullptr);
        LocalizationTest::TearDown();
    }
    // The message the player reads after pressing help with no video ready.
    std::string Shown() {
        HeadlessHost host;
        NoAdsMessage::Show();
        DialogWindow* window = dialog->Showing();
        return window ? window->contents().message : "(no dialog)";
    }
    DesktopMessageDialog* dialog = nullptr;
};

TEST_F(NoAdsMessageTest, ShowsTheTextOfThePlayersLanguage) {
    const struct {
        const char* language;
        const char* text;
    } cases[] = {
        {"ru", "Сейчас нет доступного видео. Попробуйте чуть позже."},
        {"en", "No video is ready right now. Please try again a little later."},
        {"de", "No video is ready right now. Please try again a little later."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Settings::Set("language", c.language);
        SharedInstances::ResetAll();
        EXPECT_EQ(Shown(), c.text);
    }
}

TEST_F(NoAdsMessageTest, MissingKeyShowsASingleSpace) {
    Settings::Set("language", "en");
    Resource(LocalizationManager::kEnglishResource, "Levels Levels\n");
    EXPECT_EQ(Shown(), " ");
}

TEST_F(NoAdsMessageTest, OneOkButtonThatOnlyClosesAndLogs) {
    HeadlessHost host;
    dialog->SetButtonLabel("Yes", "No");  // labels left by an earlier dialog do not leak in
    NoAdsMessage::Show();
    DialogWindow* window = dialog->Showing();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->contents().title, "");
    EXPECT_EQ(window->contents().positiveLabel, "OK");
    EXPECT_EQ(window->contents().negativeLabel, "");
    host.Step(2);

    Log::StartCapture();
    window->Press(true);
    const auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Log::Level::Debug);
    EXPECT_EQ(lines[0].text, "OK");
    EXPECT_EQ(dialog->Showing(), nullptr);
    host.Step();
    EXPECT_EQ(host.scene().roots().size(), 0u) << "nothing of the dialog is left";
}

}  // namespace
}  // namespace grove
