// The no-advert message: the "NoAds" text in the message dialog with one "OK" button, whose press
// closes it, notes "OK" in the debug log and changes nothing else.
#include <gtest/gtest.h>

#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Log.h"
#include "host/services/DesktopMessageDialog.h"
#include "localization/LocalizationManager.h"
#include "services/NoAdsMessage.h"

namespace grove {
namespace {

struct NoAdsMessageTest : testing::Test {
    void SetUp() override {
        dialog = static_cast<DesktopMessageDialog*>(MessageDialog::SetActive(std::make_unique<DesktopMessageDialog>()));
    }
    void TearDown() override { MessageDialog::SetActive(nullptr); }
    DesktopMessageDialog* dialog = nullptr;
};

TEST_F(NoAdsMessageTest, ShowsTheTextWithASingleOkButtonThatOnlyClosesAndLogs) {
    HeadlessHost host;
    dialog->SetButtonLabel("Yes", "No");  // labels left by an earlier dialog do not leak in
    NoAdsMessage::Show();
    DialogWindow* window = dialog->Showing();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->contents().message, LocalizationManager::Shared().GetText("NoAds"));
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
