// The saved game over the encrypted preferences: first start, the stored keys, completions and
// their report to analytics, the scroll position and the tutorial flags.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "game/persistence/PrefsFixture.h"
#include "host/runtime/HeadlessHost.h"
#include "persistence/SPlayerPrefs.h"
#include "persistence/SavedGame.h"
#include "services/AnalyticsController.h"

namespace grove {
namespace {
using State = SavedGame::StateGame;
using Event = DesktopAnalytics::Event;

// The tests drive the shared saved game and check it from up to three sides: its own getters, the
// raw integers under its preference keys, and the events that reach the analytics sink. The store
// and the sink come from PrefsFixture.
class SavedGameTest : public test::PrefsFixture {
protected:
    SavedGame& saved() { return SavedGame::Shared(); }
};

TEST_F(SavedGameTest, FirstStartOpensTheFirstLevelWithNothingDone) {
    EXPECT_EQ(saved().GetStateGame(), State::Game);
    EXPECT_EQ(saved().GetSaveOpenPuzzle(), 0);
    for (int level : {0, 1, 2, 12}) {
        EXPECT_FALSE(saved().GetCompletePuzzle(level)) << level;
        EXPECT_EQ(saved().GetStarsCompletePuzzle(level), 0) << level;
    }
    EXPECT_TRUE(saved().GetTutorial_1());
    EXPECT_TRUE(saved().GetTutorial_2());
    EXPECT_TRUE(saved().GetTutorial_3());
    EXPECT_EQ(saved().GetCompleteCounter(), 0);
    EXPECT_EQ(saved().GetScrollViewPosY(), 0.0f);
    // The answers above are defaults that the getters supply themselves. A getter that stored its
    // default would leave an entry here.
    EXPECT_TRUE(store->entries().empty()) << "reading writes nothing";
}

TEST_F(SavedGameTest, WritesUnderTheKnownKeyNames) {
    saved().SaveStateGame(State::Game, 5);
    saved().SetCompletePuzzle(12, 2);
    saved().SetCompletePuzzle(0, 3);
    saved().SaveScrollViewPos(-40.5f);
    saved().SetTutorial_2();
    // StateGame holds 1 for Game, CompleteCounter is 2 because two levels were completed, and
    // -40.5 is cut to -40. Tutorial2 is stored as 1 although its getter then answers false. The
    // fallback of -99 matches no row, so a missing key fails instead of passing by chance.
    const std::pair<const char*, int> expected[] = {
        {"StateGame", 1},   {"OpenPuzzle", 5},      {"Puzzle_12", 1},    {"Puzzle_Stars_12", 2}, {"Puzzle_0", 1},
        {"Puzzle_Stars_0", 3}, {"CompleteCounter", 2}, {"ScrollViewPosY", -40}, {"Tutorial2", 1},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(SPlayerPrefs::GetInt(key, -99), value) << key;
    // Nine entries: state, level, two for each of the two puzzles, counter, scroll position and
    // one tutorial flag.
    EXPECT_EQ(store->entries().size(), std::size(expected)) << "and under no other";
}

TEST_F(SavedGameTest, MenuKeepsTheLevelStoredBefore) {
    saved().SaveStateGame(State::Game, 3);
    // The level passed along with Menu is ignored, so the 5 must not replace the stored 3.
    saved().SaveStateGame(State::Menu, 5);
    EXPECT_EQ(saved().GetStateGame(), State::Menu);
    EXPECT_EQ(saved().GetSaveOpenPuzzle(), 3);
    saved().SaveStateGame(State::Game, 7);
    EXPECT_EQ(saved().GetStateGame(), State::Game);
    EXPECT_EQ(saved().GetSaveOpenPuzzle(), 7);
}

TEST_F(SavedGameTest, StoredStateOtherThanOneIsMenuButUnreadableIsGame) {
    SPlayerPrefs::SetInt("StateGame", 2);
    EXPECT_EQ(saved().GetStateGame(), State::Menu);
    // Text that does not read as an integer takes the same default as a missing key, which is
    // Game, whereas the readable 2 above counts as Menu.
    SPlayerPrefs::SetString("StateGame", "garbled");
    EXPECT_EQ(saved().GetStateGame(), State::Game);
}

TEST_F(SavedGameTest, BestLeavesOnlyGrowAndEveryCompletionCountsAndIsReported) {
    HeadlessHost host;
    host.scene().CreateObject("Analytics")->AddComponent<AnalyticsController>();
    // Creating the controller already logs a login, so the comparison below starts from this
    // index.
    const std::size_t before = analytics->events().size();

    saved().SetCompletePuzzle(4, 3);
    // A worse replay: the stored leaves stay at 3, the higher of 3 and 1, but the counter still
    // goes up to 2.
    saved().SetCompletePuzzle(4, 1);
    EXPECT_TRUE(saved().GetCompletePuzzle(4));
    EXPECT_EQ(saved().GetStarsCompletePuzzle(4), 3);
    EXPECT_EQ(saved().GetCompleteCounter(), 2);
    saved().SetCompletePuzzle(7, 0);
    EXPECT_TRUE(saved().GetCompletePuzzle(7)) << "no leaves still completes";
    EXPECT_EQ(saved().GetStarsCompletePuzzle(7), 0);
    EXPECT_EQ(saved().GetCompleteCounter(), 3);

    const std::vector<Event> reported(analytics->events().begin() + before, analytics->events().end());
    EXPECT_EQ(reported, (std::vector<Event>{{"progress", "level_4", 3}, {"progress", "level_4", 1}, {"progress", "level_7", 0}}))
        << "the leaves of each completion, not the best";
}

// Records what the saved game says at the moment the completion is reported.
class SnapshotAnalytics : public AnalyticsService {
public:
    struct Seen {
        bool complete;
        int stars;
        int counter;
    };
    std::vector<Seen> seen;
    void LogEvent(std::string_view) override {}
    // This runs inside SetCompletePuzzle, so the getters show what was already stored at that
    // moment. Level 2 is fixed here and has to match the level the test completes.
    void LogEvent(std::string_view name, std::string_view, std::int64_t) override {
        if (name == "progress")
            seen.push_back({SavedGame::Shared().GetCompletePuzzle(2), SavedGame::Shared().GetStarsCompletePuzzle(2),
                            SavedGame::Shared().GetCompleteCounter()});
    }
    std::string LoginEventName() const override { return "login"; }
};

TEST_F(SavedGameTest, CompletionIsStoredBeforeItIsReported) {
    // Ownership passes to the service slot, and the raw pointer is good only while this service
    // stays active. It takes the place of the fixture's sink, so this test reads the snapshot and
    // not `analytics`.
    auto* snapshot = static_cast<SnapshotAnalytics*>(AnalyticsService::SetActive(std::make_unique<SnapshotAnalytics>()));
    HeadlessHost host;
    host.scene().CreateObject("Analytics")->AddComponent<AnalyticsController>();
    saved().SetCompletePuzzle(2, 2);
    ASSERT_EQ(snapshot->seen.size(), 1u);
    EXPECT_TRUE(snapshot->seen[0].complete);
    EXPECT_EQ(snapshot->seen[0].stars, 2);
    EXPECT_EQ(snapshot->seen[0].counter, 1);
}

TEST_F(SavedGameTest, CompletionWithoutAnAnalyticsControllerIsStoredAndNotReported) {
    // The precondition of the test: with no controller registered, SetCompletePuzzle has to skip
    // the report and still store everything.
    ASSERT_EQ(AnalyticsController::Shared(), nullptr);
    saved().SetCompletePuzzle(1, 2);
    EXPECT_TRUE(saved().GetCompletePuzzle(1));
    EXPECT_EQ(saved().GetCompleteCounter(), 1);
    EXPECT_TRUE(analytics->events().empty());
}

TEST_F(SavedGameTest, ScrollPositionIsKeptAsAWholeNumberTowardZero) {
    // The fraction is cut off, not floored: -12.7 gives -12 where a floor would give -13. NaN
    // becomes 0, and values beyond the range of int stop at its limits, since a plain cast of them
    // would be undefined.
    const std::pair<float, float> cases[] = {
        {-12.7f, -12.0f}, {250.9f, 250.0f}, {0.99f, 0.0f},     {-0.99f, 0.0f},
        {3.0f, 3.0f},     {NAN, 0.0f},      {1e20f, INT_MAX}, {-1e20f, INT_MIN},
    };
    for (const auto& [in, out] : cases) {
        saved().SaveScrollViewPos(in);
        EXPECT_EQ(saved().GetScrollViewPosY(), out) << in;
    }
}

TEST_F(SavedGameTest, EachTutorialFlagIsItsOwn) {
    // A tutorial getter answers true until its own setter has been called.
    saved().SetTutorial_2();
    EXPECT_TRUE(saved().GetTutorial_1());
    EXPECT_FALSE(saved().GetTutorial_2());
    EXPECT_TRUE(saved().GetTutorial_3());
    saved().SetTutorial_1();
    saved().SetTutorial_3();
    EXPECT_FALSE(saved().GetTutorial_1());
    EXPECT_FALSE(saved().GetTutorial_3());
}

TEST_F(SavedGameTest, ProgressSurvivesReopeningTheStoreFile) {
    PreferenceStore::SetActive(nullptr);  // the real store at the data folder
    // Empties whatever an earlier run left in the real file, so the values read later can only
    // come from this test.
    PreferenceStore::Active().DeleteAll();
    saved().SetCompletePuzzle(3, 2);
    saved().SaveStateGame(State::Menu, 0);
    PreferenceStore::SetActive(nullptr);  // closes it; the next use opens the file again
    EXPECT_TRUE(saved().GetCompletePuzzle(3));
    EXPECT_EQ(saved().GetStarsCompletePuzzle(3), 2);
    EXPECT_EQ(saved().GetStateGame(), State::Menu);
    // The file outlives the test, so it is emptied again for the next user of the data folder.
    PreferenceStore::Active().DeleteAll();
}

}  // namespace
}  // namespace grove
