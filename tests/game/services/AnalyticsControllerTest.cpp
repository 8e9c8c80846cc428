// Analytics events of launches, completions and rewarded videos, through the headless host and
// the desktop sink.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/persistence/PrefsFixture.h"
#include "host/runtime/HeadlessHost.h"
#include "persistence/SPlayerPrefs.h"
#include "persistence/SavedGame.h"
#include "services/AnalyticsController.h"

namespace grove {
namespace {
using Event = DesktopAnalytics::Event;
using Events = std::vector<Event>;

// Each simulated launch builds a host and a controller, while the preferences and the sink belong
// to the fixture and carry over from one launch to the next. That is how a later launch can report
// on earlier ones.
class AnalyticsControllerTest : public test::PrefsFixture {
protected:
    // One run of the app: the controller is created, its first frame runs, the app quits.
    Events Launch() {
        // The sink keeps the events of earlier launches, so only those after this index belong to
        // the present one.
        const std::size_t before = analytics->events().size();
        {
            // The inner scope destroys the host before the events are copied, so anything sent
            // while quitting would be included.
            HeadlessHost host;
            host.scene().CreateObject("Analytics")->AddComponent<AnalyticsController>();
            host.Step();
        }
        return Events(analytics->events().begin() + before, analytics->events().end());
    }
};

TEST_F(AnalyticsControllerTest, FreshInstallSendsOnlyTheLogin) {
    EXPECT_EQ(Launch(), (Events{{"login", std::nullopt, 0}}));
    EXPECT_EQ(SPlayerPrefs::GetInt("Session", -1), 1);
}

TEST_F(AnalyticsControllerTest, LaterLaunchesReportEarlierLaunchesAndCompletions) {
    Launch();
    // No controller is alive between launches, so these completions raise the stored counter to 5
    // without sending progress events.
    for (int i = 0; i < 5; ++i) SavedGame::Shared().SetCompletePuzzle(i, 1);
    // The event carries the launch count as it was before this launch, 1, and only then is 2
    // stored.
    EXPECT_EQ(Launch(), (Events{{"login", std::nullopt, 0}, {"session_complete", "session_1", 5}}));
    EXPECT_EQ(SPlayerPrefs::GetInt("Session"), 2);
    // Still 5 with nothing completed in between: the counter is a running total and is not reset
    // by a launch.
    EXPECT_EQ(Launch(), (Events{{"login", std::nullopt, 0}, {"session_complete", "session_2", 5}}));
    EXPECT_EQ(SPlayerPrefs::GetInt("Session"), 3);
}

TEST_F(AnalyticsControllerTest, UnreadableLaunchCounterCountsAsAFirstLaunch) {
    SPlayerPrefs::SetString("Session", "not a number");
    // Unreadable text acts like a count of zero: no session_complete is sent, and the entry is
    // overwritten with 1.
    EXPECT_EQ(Launch(), (Events{{"login", std::nullopt, 0}}));
    EXPECT_EQ(SPlayerPrefs::GetInt("Session"), 1);
}

TEST_F(AnalyticsControllerTest, LoginIsSentAtCreationAndTheLaunchCountedAtTheFirstFrame) {
    HeadlessHost host;
    host.scene().CreateObject("Analytics")->AddComponent<AnalyticsController>();
    // No frame has run yet, so the login can only come from the creation of the controller.
    EXPECT_EQ(Events(analytics->events().begin(), analytics->events().end()), (Events{{"login", std::nullopt, 0}}));
    EXPECT_FALSE(SPlayerPrefs::HasKey("Session"));
    host.Step(3);
    EXPECT_EQ(SPlayerPrefs::GetInt("Session"), 1) << "counted once, not every frame";
}

TEST_F(AnalyticsControllerTest, ProgressAndAdsEvents) {
    HeadlessHost host;
    host.scene().CreateObject("Analytics")->AddComponent<AnalyticsController>();
    host.Step();
    SavedGame::Shared().SetCompletePuzzle(0, 2);
    SavedGame::Shared().SetCompletePuzzle(0, 3);
    AnalyticsController::Shared()->SendAnalyticsAds("help", 4);
    // Skipping one event leaves out the login. The first frame of a fresh install adds none of its
    // own.
    EXPECT_EQ(Events(analytics->events().begin() + 1, analytics->events().end()),
              (Events{{"progress", "level_0", 2}, {"progress", "level_0", 3}, {"ads", "help", 4}}));
}

TEST_F(AnalyticsControllerTest, SharedInstanceIsTheRegisteredControllerOnlyWhileItLives) {
    EXPECT_EQ(AnalyticsController::Shared(), nullptr);
    {
        HeadlessHost host;
        auto* controller = host.scene().CreateObject("Analytics")->AddComponent<AnalyticsController>();
        EXPECT_EQ(AnalyticsController::Shared(), controller);
    }
    EXPECT_EQ(AnalyticsController::Shared(), nullptr) << "calls after the scene is gone are dropped";
}

TEST_F(AnalyticsControllerTest, DesktopSinkAppendsOneJsonLinePerEvent) {
    // Two launches give three lines: the first login, the second login and the session_complete of
    // the second launch.
    Launch();
    Launch();
    std::ifstream in(AnalyticsFile());
    std::vector<nlohmann::json> lines;
    // The parser throws on a malformed line, so a broken or half-written record fails the test
    // here.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "login");
    EXPECT_TRUE(lines[0]["parameter"].is_null());
    EXPECT_EQ(lines[2]["name"], "session_complete");
    EXPECT_EQ(lines[2]["parameter"], "session_1");
    // The value is the completion counter, which is 0 because no puzzle was completed before the
    // second launch.
    EXPECT_EQ(lines[2]["value"], 0);
    for (const auto& l : lines) EXPECT_TRUE(l["time"].is_string() && l["time"].get<std::string>().ends_with("Z")) << l;
}

}  // namespace
}  // namespace grove
