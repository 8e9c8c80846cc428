// The screen flow through the real main scene: the start into the stored screen, choosing a level
// on the grid, restarts with the help highlight from the second one, and the way home.
#include <gtest/gtest.h>

#include "game/flow/FlowWorld.h"
#include "persistence/SavedGame.h"
#include "ui/ItemScrollView.h"

namespace grove::test {
namespace {

using State = SavedGame::StateGame;

class ScreenFlowTest : public FlowWorld {
protected:
    // Play layout: the grid side hidden, restart, home and sound up, help by the hint flag.
    void ExpectPlayLayout(bool helpButton) {
        EXPECT_FALSE(GridShown());
        EXPECT_FALSE(Shown("Interface/HeadText"));
        EXPECT_TRUE(Shown("Interface/ButtonRestart"));
        EXPECT_TRUE(Shown("Interface/ButtonHome"));
        EXPECT_TRUE(Shown("Interface/ButtonSound"));
        EXPECT_EQ(Shown("Interface/ButtonHelp"), helpButton);
    }
    void ExpectMenuLayout() {
        EXPECT_TRUE(GridShown());
        EXPECT_TRUE(Shown("Interface/HeadText"));
        for (const char* b : {"ButtonRestart", "ButtonHelp", "ButtonHome", "ButtonSound"})
            EXPECT_FALSE(Shown(std::string("Interface/") + b)) << b;
        EXPECT_EQ(level(), nullptr);
    }
    bool Light() const { return Shown("Interface/LightButtonHelp"); }
    // Presses restart and runs through its transition; the new clone is in place afterwards.
    void PressRestart() {
        Tap(PlayButton("ButtonRestart"));
        ASSERT_TRUE(RunUntilIdle());
        host->Step(2);
    }
    ItemScrollView& Item(int i) { return *grid().itemsList.at(std::size_t(i)); }
    void TapItem(int i) {
        Tap(*Item(i).GetComponent<Button>());
        ASSERT_TRUE(RunUntilIdle());
        host->Step(2);
    }
};

TEST_F(ScreenFlowTest, FirstStartOpensTheFirstLevelInPlayWithItsHints) {
    Start({"two_blocks", "seed_on_ground"});
    ExpectPlayLayout(/*helpButton=*/false);
    host->Step(2);
    EXPECT_EQ(LevelName(), "TwoBlocks");
    EXPECT_EQ(flow().openNumPuzzle, 0);
    EXPECT_TRUE(gm().GetEnableGame());
    EXPECT_TRUE(help().GetEnableHelp());
    EXPECT_EQ(help().currentHelpBlock.get(), level()->Find("Step0"));
    EXPECT_FALSE(Light());
}

TEST_F(ScreenFlowTest, StoredMenuOpensTheGrid) {
    SavedGame::Shared().SaveStateGame(State::Menu, 0);
    Start({"two_blocks", "seed_on_ground", "seed_on_ground"});
    ExpectMenuLayout();
    EXPECT_FALSE(gm().GetEnableGame());
    EXPECT_EQ(grid().itemsList.size(), 3u);
}

TEST_F(ScreenFlowTest, StoredLevelReopensAfterTheStartTransition) {
    SavedGame::Shared().SetCompletePuzzle(3, 1);
    SavedGame::Shared().SaveStateGame(State::Game, 4);
    Start({"seed_on_ground", "seed_on_ground", "seed_on_ground", "seed_on_ground", "two_blocks"});
    host->Step(2);
    EXPECT_EQ(flow().openNumPuzzle, 4);
    EXPECT_EQ(LevelName(), "TwoBlocks");
    // Past the first three levels hints stay off: the help button is offered.
    ExpectPlayLayout(/*helpButton=*/true);
}

TEST_F(ScreenFlowTest, StoredLevelBeyondTheLevelListOpensTheLastLevel) {
    SavedGame::Shared().SaveStateGame(State::Game, 9);
    Start({"seed_on_ground", "two_blocks"});
    host->Step(2);
    EXPECT_EQ(flow().openNumPuzzle, 1);
    EXPECT_EQ(LevelName(), "TwoBlocks");
}

TEST_F(ScreenFlowTest, ChoosingALevelOnTheGridStoresItAndOpensItAtTheCentre) {
    SavedGame::Shared().SaveStateGame(State::Menu, 0);
    SavedGame::Shared().SetCompletePuzzle(0, 0);
    Start({"seed_on_ground", "two_blocks"});
    Tap(*Item(1).GetComponent<Button>());
    // Stored at once; the screen changes only at the transition's centre.
    EXPECT_EQ(SavedGame::Shared().GetStateGame(), State::Game);
    EXPECT_EQ(SavedGame::Shared().GetSaveOpenPuzzle(), 1);
    EXPECT_TRUE(transition().IsTransition());
    EXPECT_TRUE(GridShown());
    ASSERT_TRUE(RunUntilIdle());
    host->Step(2);
    EXPECT_EQ(LevelName(), "TwoBlocks");
    ExpectPlayLayout(/*helpButton=*/false);  // level index 1 still has its tutorial due
    EXPECT_EQ(Clicks(), 1u);
}

TEST_F(ScreenFlowTest, RestartIsIgnoredOnTheGridAndDuringATransition) {
    SavedGame::Shared().SaveStateGame(State::Menu, 0);
    Start({"seed_on_ground"});
    flow().RestartGame();
    EXPECT_FALSE(transition().IsTransition());
    EXPECT_EQ(flow().countRestartLevel, 0);

    TapItem(0);
    Ref<SceneObject> before = level();
    Tap(PlayButton("ButtonRestart"));
    ASSERT_TRUE(transition().IsTransition());
    EXPECT_EQ(flow().countRestartLevel, 1);
    // A seed out of bounds mid-transition asks again: no second restart, not counted.
    flow().RestartGame();
    flow().RestartGame();
    EXPECT_EQ(flow().countRestartLevel, 1);
    ASSERT_TRUE(RunUntilIdle());
    host->Step(2);
    EXPECT_FALSE(before) << "the old clone is gone";
    EXPECT_NE(level(), nullptr);
    EXPECT_EQ(flow().countRestartLevel, 1);
    EXPECT_FALSE(transition().IsTransition());
}

TEST_F(ScreenFlowTest, HighlightComesAtTheCentreOfTheSecondRestartAndChoosingTheLevelResetsTheCount) {
    SavedGame::Shared().SaveStateGame(State::Game, 3);
    for (int i = 0; i < 3; ++i) SavedGame::Shared().SetCompletePuzzle(i, 0);
    Start({"seed_on_ground", "seed_on_ground", "seed_on_ground", "two_blocks"});
    ASSERT_FALSE(help().GetEnableHelp());
    PressRestart();
    EXPECT_FALSE(Light());
    Tap(PlayButton("ButtonRestart"));
    // Not before the centre.
    EXPECT_FALSE(Light());
    host->RunUntil([&] { return Light(); }, 2);
    EXPECT_TRUE(Light());
    EXPECT_TRUE(transition().IsTransition()) << "shown while the screen is still covered";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(flow().countRestartLevel, 2);

    // Home hides it; choosing the level again starts the count over.
    Tap(PlayButton("ButtonHome"));
    ASSERT_TRUE(RunUntilIdle());
    host->Step(3);
    EXPECT_FALSE(Light());
    TapItem(3);
    EXPECT_EQ(flow().countRestartLevel, 0);
    PressRestart();
    EXPECT_FALSE(Light());
    EXPECT_EQ(SavedGame::Shared().GetSaveOpenPuzzle(), 3);
}

TEST_F(ScreenFlowTest, SeedsLeavingTheBoundsCountAsRestarts) {
    SavedGame::Shared().SaveStateGame(State::Game, 3);
    Start({"seed_on_ground", "seed_on_ground", "seed_on_ground", "falls_out"});
    // The seed falls out after every rebuild: the second restart brings the highlight.
    EXPECT_TRUE(host->RunUntil([&] { return flow().countRestartLevel >= 2 && !transition().IsTransition(); }, 10));
    EXPECT_TRUE(Light());
    EXPECT_EQ(flow().countRestartLevel, 2);
}

TEST_F(ScreenFlowTest, WithHintsOnTheHelpButtonAndHighlightStayHiddenThroughRestarts) {
    Start({"two_blocks"});
    ASSERT_TRUE(help().GetEnableHelp());
    for (int i = 0; i < 3; ++i) {
        PressRestart();
        EXPECT_FALSE(Light()) << i;
        EXPECT_FALSE(Shown("Interface/ButtonHelp")) << i;
        EXPECT_TRUE(help().GetEnableHelp()) << i;
    }
    EXPECT_EQ(flow().countRestartLevel, 3);
}

TEST_F(ScreenFlowTest, HomeRemovesTheLevelAndRefreshesTheGrid) {
    SavedGame::Shared().SaveStateGame(State::Menu, 0);
    Start({"two_leaves", "seed_on_ground", "seed_on_ground"});
    ASSERT_TRUE(Item(1).lock_item);
    TapItem(0);
    // The seed falls through both leaves and lands; home as soon as the level has completed.
    ASSERT_TRUE(host->RunUntil([] { return SavedGame::Shared().GetCompletePuzzle(0); }, 5));
    Tap(PlayButton("ButtonHome"));  // hidden by the completion: nothing happens
    EXPECT_FALSE(transition().IsTransition());
    ASSERT_TRUE(host->RunUntil([&] { return Window() != nullptr; }, 12));
    host->RunFor(1.2);
    Tap(*Window()->ButtonHome);
    EXPECT_FALSE(help().GetEnableHelp());
    EXPECT_FALSE(gm().GetEnableGame());
    ASSERT_TRUE(RunUntilIdle());
    ExpectMenuLayout();
    EXPECT_EQ(SavedGame::Shared().GetStateGame(), State::Menu);
    EXPECT_FALSE(Item(1).lock_item);
    EXPECT_TRUE(Item(2).lock_item);
    EXPECT_EQ(SavedGame::Shared().GetStarsCompletePuzzle(0), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Item(0).LeafsComplete[i]->gameObject().activeSelf(), i < 2) << i;

    // Completed once, the first level no longer switches its hints on.
    TapItem(0);
    EXPECT_FALSE(help().GetEnableHelp());
    ExpectPlayLayout(/*helpButton=*/true);
}

}  // namespace
}  // namespace grove::test
