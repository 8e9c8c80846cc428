// A level completed through the real main scene: the result saved and the next level stored at
// once, the window TimeEndLevel later with its leaves, Next and Home back into the flow, and the
// completion rule that picks the rate prompt or an interstitial.
#include <gtest/gtest.h>

#include "game/flow/FlowWorld.h"
#include "host/runtime/Time.h"
#include "host/services/DesktopAdvert.h"
#include "host/services/DesktopRateLibrary.h"
#include "persistence/SPlayerPrefs.h"
#include "persistence/SavedGame.h"
#include "ui/WindowCompletePuzzle.h"

namespace grove::test {
namespace {

using State = SavedGame::StateGame;

class CompletionTest : public FlowWorld {
protected:
    // Runs until the level in play has completed: the moment its result is saved.
    double RunUntilComplete(int level) {
        EXPECT_TRUE(host->RunUntil([&] { return SavedGame::Shared().GetCompletePuzzle(level); }, 5));
        return Time::time();
    }
    // Runs until the window is up and its panel at full size.
    WindowCompletePuzzle* RunUntilWindow() {
        EXPECT_TRUE(host->RunUntil([&] { return Window() != nullptr; }, 15));
        WindowCompletePuzzle* w = Window();
        if (w) {
            EXPECT_TRUE(host->RunUntil([&] { return !w->animCreate; }, 3));
        }
        return w;
    }
};

TEST_F(CompletionTest, SavesAndStoresTheNextLevelAtOnceAndOpensTheWindowTimeEndLevelLater) {
    Start({"three_leaves", "seed_on_ground"});
    const double done = RunUntilComplete(0);
    SavedGame& saved = SavedGame::Shared();
    EXPECT_EQ(saved.GetStarsCompletePuzzle(0), 3);
    EXPECT_EQ(saved.GetCompleteCounter(), 1);
    EXPECT_FALSE(saved.GetTutorial_1());
    EXPECT_EQ(saved.GetStateGame(), State::Game);
    EXPECT_EQ(saved.GetSaveOpenPuzzle(), 1);
    EXPECT_FALSE(help().GetEnableHelp());
    for (const char* b : {"ButtonRestart", "ButtonHelp", "ButtonHome", "ButtonSound", "LightButtonHelp"})
        EXPECT_FALSE(Shown(std::string("Interface/") + b)) << b;

    host->RunFor(gm().TimeEndLevel - 0.1);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(host->RunUntil([&] { return Window() != nullptr; }, 0.2));
    EXPECT_NEAR(Time::time() - done, gm().TimeEndLevel, 2.0 / 60);
    EXPECT_EQ(Window()->collect_stars, 3);
    EXPECT_TRUE(Window()->ButtonNext->gameObject().activeSelf());

    // The leaves turn at 0, 1 and 2 seconds after the panel is up, each with its own sound.
    WindowCompletePuzzle* w = RunUntilWindow();
    const double full = Time::time();
    host->RunFor(2.2);
    const char* sounds[] = {"sounds/window_leaf_1.wav", "sounds/window_leaf_2.wav", "sounds/window_leaf_3.wav"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Plays(sounds[i]).size(), 1u) << i;
        EXPECT_NEAR(Plays(sounds[i])[0].time, full + i, 1.5 / 60) << i;
        EXPECT_TRUE(w->CollectLeafs[i]->activeSelf()) << i;
        EXPECT_FALSE(w->EmptyLeafs[i]->activeSelf()) << i;
    }
}

TEST_F(CompletionTest, AnAppClosedWhileTheWindowIsUpReopensTheNextLevel) {
    Start({"seed_on_ground", "two_blocks"});
    RunUntilWindow();
    Restart();
    host->Step(2);
    EXPECT_EQ(flow().openNumPuzzle, 1);
    EXPECT_EQ(LevelName(), "TwoBlocks");
}

TEST_F(CompletionTest, TheLastLevelKeepsItselfStoredAndHasNoNext) {
    SavedGame::Shared().SetCompletePuzzle(0, 0);
    SavedGame::Shared().SaveStateGame(State::Game, 1);
    Start({"seed_on_ground", "seed_on_ground"});
    RunUntilComplete(1);
    EXPECT_EQ(SavedGame::Shared().GetSaveOpenPuzzle(), 1);
    WindowCompletePuzzle* w = RunUntilWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->ButtonNext->gameObject().activeSelf());
}

TEST_F(CompletionTest, NextOpensTheNextLevelWithTheCountStartedOver) {
    Start({"seed_on_ground", "two_blocks"});
    WindowCompletePuzzle* w = RunUntilWindow();
    flow().countRestartLevel = 5;
    const std::size_t clicks = Clicks();
    Tap(*w->ButtonNext);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(SavedGame::Shared().GetSaveOpenPuzzle(), 1);
    EXPECT_EQ(flow().countRestartLevel, 0);
    ASSERT_TRUE(RunUntilIdle());
    host->Step(2);
    EXPECT_EQ(LevelName(), "TwoBlocks");
    EXPECT_TRUE(Shown("Interface/ButtonRestart"));
    // The window shrinks away along its own curve, and goes.
    EXPECT_TRUE(host->RunUntil([&] { return Window() == nullptr; }, 1));
}

TEST_F(CompletionTest, RestartFromTheWindowReplaysTheLevel) {
    Start({"seed_on_ground", "two_blocks"});
    WindowCompletePuzzle* w = RunUntilWindow();
    Ref<SceneObject> before = level();
    Tap(*w->ButtonRestart);
    EXPECT_EQ(SavedGame::Shared().GetSaveOpenPuzzle(), 0);
    ASSERT_TRUE(RunUntilIdle());
    host->Step(2);
    EXPECT_FALSE(before) << "the old clone is gone";
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(LevelName(), "SeedOnGround");
    EXPECT_EQ(flow().countRestartLevel, 1);
}

// With the default counts: completions 3, 5 and 7 ask for the rate prompt, 6 and 8 show an
// interstitial, 1, 2 and 4 nothing; whichever of Next and Home leaves the window. Restart never.
TEST_F(CompletionTest, CompletionRuleByCountThroughNextAndHomeNeverRestart) {
    enum Shows { Nothing, Rate, Interstitial };
    const Shows expected[] = {Nothing, Nothing, Rate, Nothing, Rate, Interstitial, Rate, Interstitial};
    for (const char* button : {"next", "home", "restart"}) {
        for (int count = 1; count <= 8; ++count) {
            SCOPED_TRACE(std::string(button) + " after completion " + std::to_string(count));
            host.reset();
            store->DeleteAll();
            SPlayerPrefs::SetInt("CompleteCounter", count - 1);
            host = std::make_unique<HeadlessHost>();
            Start({"seed_on_ground", "seed_on_ground"});
            gm().TimeEndLevel = 0.5f;
            WindowCompletePuzzle* w = RunUntilWindow();
            ASSERT_NE(w, nullptr);
            ASSERT_EQ(SavedGame::Shared().GetCompleteCounter(), count);
            Arrive();
            host->Step();
            const int rates = DesktopRateLibrary::Requests();
            const std::string b = button;
            Tap(b == "next" ? *w->ButtonNext : b == "home" ? *w->ButtonHome : *w->ButtonRestart);
            const Shows want = b == "restart" ? Nothing : expected[count - 1];
            EXPECT_EQ(DesktopRateLibrary::Requests() - rates, want == Rate ? 1 : 0);
            DesktopAdvert* advert = DesktopAdvert::Showing();
            EXPECT_EQ(advert != nullptr && advert->kind() == DesktopAdvert::Kind::Interstitial, want == Interstitial);
        }
    }
}

}  // namespace
}  // namespace grove::test
