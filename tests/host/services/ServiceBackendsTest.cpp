// The services' backends in use across a restart (SharedInstances::ResetAll): the default one is
// the app's and is made afresh, one put in use with SetActive stays with whoever put it there.
// The advert networks' defaults go the same way (their callbacks point into the ended app).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "host/data/Paths.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Shared.h"
#include "host/services/AnalyticsService.h"
#include "host/services/DesktopAnalytics.h"
#include "host/services/DesktopMessageDialog.h"
#include "host/services/MessageDialog.h"

namespace grove {
namespace {
namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ServiceBackendsTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("grove-backends-" + std::to_string(::getpid()));
    fs::path previous = Paths::DataDir().parent_path();
    void SetUp() override {
        fs::remove_all(dir);
        AnalyticsService::SetActive(nullptr);
    }
    void TearDown() override {
        AnalyticsService::SetActive(nullptr);
        Paths::SetUserDir(previous);
        fs::remove_all(dir);
    }
};

// The default analytics writes under the user folder of the run that made it; after a restart
// into another folder the next run's events must land in that one, not the old.
TEST_F(ServiceBackendsTest, DefaultBackendIsMadeAfreshAfterARestart) {
    Paths::SetUserDir(dir / "first");
    AnalyticsService::Active().LogEvent("first_run");
    SharedInstances::ResetAll();
    Paths::SetUserDir(dir / "second");
    AnalyticsService::Active().LogEvent("second_run");
    EXPECT_EQ(Read(dir / "first" / "state" / "analytics.jsonl").find("second_run"), std::string::npos);
    EXPECT_NE(Read(dir / "second" / "state" / "analytics.jsonl").find("second_run"), std::string::npos);
    auto& fresh = dynamic_cast<DesktopAnalytics&>(AnalyticsService::Active());
    ASSERT_EQ(fresh.events().size(), 1u);
    EXPECT_EQ(fresh.events()[0].name, "second_run");
}

TEST_F(ServiceBackendsTest, BackendsPutInUseStayAcrossARestart) {
    Paths::SetUserDir(dir / "first");
    AnalyticsService::Active();  // the default first, then one put in place of it
    auto* installed = AnalyticsService::SetActive(std::make_unique<DesktopAnalytics>(dir / "mine.jsonl"));
    SharedInstances::ResetAll();
    EXPECT_EQ(&AnalyticsService::Active(), installed);
}

// The dialog's button labels are set by the app that runs (in its language); the next run's
// dialogs start from the defaults again.
TEST_F(ServiceBackendsTest, DialogLabelsOfOneRunDoNotReachTheNext) {
    MessageDialog::SetActive(nullptr);
    MessageDialog::Active().SetButtonLabel("Да", "Нет");
    SharedInstances::ResetAll();
    HeadlessHost host;
    MessageDialog::Active().ShowDialog("message", "", MessageDialog::ButtonType::OkCancel, {}, {});
    auto* shown = dynamic_cast<DesktopMessageDialog&>(MessageDialog::Active()).Showing();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->contents().positiveLabel, "OK");
    EXPECT_EQ(shown->contents().negativeLabel, "Cancel");
}

}  // namespace
}  // namespace grove
