// How the desktop advert networks are set up from the settings: the shipped file's values, and
// values of the wrong kind reported and replaced by the defaults.
#include <gtest/gtest.h>

#include "host/data/Settings.h"
#include "host/runtime/Log.h"
#include "host/services/DesktopAdSettings.h"

namespace grove {
namespace {

// Checks how DesktopAdSettings::FromSettings turns the "ads.desktop" keys of one named network
// into a settings object. A test writes its overrides into the shared Settings, calls FromSettings
// with the network's name, and compares the fields. Settings is global state, so the fixture
// reloads it before and after a test; an override would otherwise reach whichever test runs next.
struct DesktopAdSettingsTest : testing::Test {
    void SetUp() override { Settings::Load(); }
    void TearDown() override { Settings::Load(); }
};

TEST_F(DesktopAdSettingsTest, ReadsEachNetworksOwnPart) {
    Settings::Set("ads.desktop.first.load", "fail");
    Settings::Set("ads.desktop.first.loadSeconds", 3);
    Settings::Set("ads.desktop.first.lateReward", true);
    Settings::Set("ads.desktop.second.placements", nlohmann::json::array({"a", "b", "c"}));
    const auto first = DesktopAdSettings::FromSettings("first");
    const auto second = DesktopAdSettings::FromSettings("second");
    EXPECT_FALSE(first.loadSucceeds);
    EXPECT_EQ(first.loadSeconds, 3);
    EXPECT_TRUE(first.lateReward);
    EXPECT_TRUE(second.loadSucceeds);
    EXPECT_FALSE(second.lateReward);
    EXPECT_EQ(second.placements, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(DesktopAdSettingsTest, BadValuesAreReportedAndTheDefaultsKept) {
    const DesktopAdSettings defaults;
    const struct {
        const char* name;
        nlohmann::json value;
    } cases[] = {
        {"load", "sometimes"},
        {"loadSeconds", -1},
        {"advertSeconds", "long"},
        {"placements", nlohmann::json::array({"ok", 3})},
        {"placements", "video"},
    };
    // The fresh load drops the previous case's bad value. Without it the second case would leave
    // two bad keys in place and could log two lines where one is required.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.value.dump());
        Settings::Load();
        Settings::Set(std::string("ads.desktop.first.") + c.name, c.value);
        // Capture starts after the value is set, so the single line counted comes from reading the
        // settings.
        Log::StartCapture();
        const auto s = DesktopAdSettings::FromSettings("first");
        const auto lines = Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(std::string("ads.desktop.first.") + c.name), std::string::npos) << lines[0].text;
        EXPECT_EQ(s.loadSucceeds, defaults.loadSucceeds);
        EXPECT_EQ(s.loadSeconds, defaults.loadSeconds);
        EXPECT_EQ(s.advertSeconds, defaults.advertSeconds);
        // For ["ok", 3] the whole list falls back; "ok" is not kept by itself. Fields that the
        // case leaves alone come from the loaded settings, so these comparisons also need the
        // loaded values to equal the struct's defaults.
        EXPECT_EQ(s.placements, defaults.placements);
    }
}

}  // namespace
}  // namespace grove
