// The help button through the real main scene: a rewarded video switches hints on for the level,
// pointing at its first block, or restarting it when blocks are already gone; with no video
// ready, the "NoAds" message with one "OK" button.
#include <gtest/gtest.h>

#include "game/flow/FlowWorld.h"
#include "host/services/DesktopAdvert.h"
#include "localization/LocalizationManager.h"
#include "persistence/SavedGame.h"

namespace grove::test {
namespace {

class HelpRewardTest : public FlowWorld {
protected:
    // The level past the tutorials, so that hints start off and the help button is offered.
    void StartWithoutHints(bool videoLoads = true) {
        first->settings().loadSucceeds = videoLoads;
        second->settings().loadSucceeds = videoLoads;
        SavedGame::Shared().SaveStateGame(SavedGame::StateGame::Game, 3);
        Start({"seed_on_ground", "seed_on_ground", "seed_on_ground", "two_blocks"});
        Arrive();
        host->Step(2);
        ASSERT_FALSE(help().GetEnableHelp());
        ASSERT_TRUE(Shown("Interface/ButtonHelp"));
    }
    // Presses help, watches the video to its end and closes it; the reward's frame follows.
    void WatchForHelp() {
        Tap(PlayButton("ButtonHelp"));
        DesktopAdvert* advert = DesktopAdvert::Showing();
        ASSERT_NE(advert, nullptr) << "no video on the screen";
        ASSERT_EQ(advert->kind(), DesktopAdvert::Kind::RewardedVideo);
        host->RunFor(2.1);
        advert->Close();
        Arrive();
        host->Step(2);
    }
    std::size_t HelpEvents() {
        std::size_t n = 0;
        for (const auto& e : analytics->events()) n += e.name == "ads";
        return n;
    }
};

TEST_F(HelpRewardTest, RewardBeforeAnyRemovalPointsAtTheFirstBlockOfTheSameClone) {
    StartWithoutHints();
    Ref<SceneObject> clone = level();
    const std::size_t clicks = Clicks();
    WatchForHelp();
    EXPECT_TRUE(help().GetEnableHelp());
    ASSERT_TRUE(clone) << "no restart";
    EXPECT_EQ(level(), clone.get());
    EXPECT_FALSE(transition().IsTransition());
    EXPECT_EQ(help().currentHelpBlock.get(), clone->Find("Step0"));
    EXPECT_FALSE(Shown("Interface/ButtonHelp"));
    EXPECT_FALSE(Shown("Interface/LightButtonHelp"));
    EXPECT_EQ(Clicks(), clicks + 1);  // the help press only
    EXPECT_EQ(HelpEvents(), 1u);
}

TEST_F(HelpRewardTest, RewardAfterARemovalRestartsTheLevelWithHintsOn) {
    StartWithoutHints();
    TapBlock("Side");
    ASSERT_EQ(help().GetCountRemovedBlocks(), 1);
    Ref<SceneObject> clone = level();
    const std::size_t clicks = Clicks();
    WatchForHelp();
    EXPECT_TRUE(transition().IsTransition());
    EXPECT_EQ(Clicks(), clicks + 2);  // the help press and the restart
    EXPECT_EQ(SavedGame::Shared().GetSaveOpenPuzzle(), 3);
    ASSERT_TRUE(RunUntilIdle());
    host->Step(2);
    EXPECT_FALSE(clone) << "the old clone is gone";
    ASSERT_NE(level(), nullptr);
    EXPECT_TRUE(help().GetEnableHelp());
    EXPECT_EQ(help().currentHelpBlock.get(), level()->Find("Step0"));
    EXPECT_EQ(help().GetCountRemovedBlocks(), 0);
    // Counted as a restart, but hints are on: no highlight and no help button.
    EXPECT_EQ(flow().countRestartLevel, 1);
    EXPECT_FALSE(Shown("Interface/LightButtonHelp"));
    EXPECT_FALSE(Shown("Interface/ButtonHelp"));
    EXPECT_EQ(HelpEvents(), 1u);
}

TEST_F(HelpRewardTest, NoVideoReadyShowsTheNoAdsMessageWithOneOkButton) {
    StartWithoutHints(/*videoLoads=*/false);
    Tap(PlayButton("ButtonHelp"));
    EXPECT_EQ(DesktopAdvert::Showing(), nullptr);
    DialogWindow* window = dialog->Showing();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->contents().message, LocalizationManager::Shared().GetText("NoAds"));
    EXPECT_EQ(window->contents().positiveLabel, "OK");
    EXPECT_EQ(window->contents().negativeLabel, "");
    EXPECT_FALSE(help().GetEnableHelp());
    window->Press(true);
    host->Step();
    EXPECT_EQ(dialog->Showing(), nullptr);
    EXPECT_FALSE(help().GetEnableHelp());
    EXPECT_TRUE(Shown("Interface/ButtonHelp"));
    EXPECT_EQ(HelpEvents(), 0u);
}

TEST_F(HelpRewardTest, AVideoClosedEarlyChangesNothing) {
    StartWithoutHints();
    Tap(PlayButton("ButtonHelp"));
    ASSERT_NE(DesktopAdvert::Showing(), nullptr);
    host->RunFor(0.5);
    DesktopAdvert::Showing()->Close();
    Arrive();
    host->Step(3);
    EXPECT_FALSE(help().GetEnableHelp());
    EXPECT_TRUE(Shown("Interface/ButtonHelp"));
    EXPECT_EQ(HelpEvents(), 0u);
}

}  // namespace
}  // namespace grove::test
