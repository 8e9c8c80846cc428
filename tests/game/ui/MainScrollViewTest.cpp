// The level grid of the real main scene, opened at the start from a stored menu: its layout
// figures, locks and leaves from the saved game, presses, and the scroll position kept across runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/flow/FlowWorld.h"
#include "host/gui/Image.h"
#include "host/gui/RectTransform.h"
#include "host/gui/Text.h"
#include "persistence/SPlayerPrefs.h"
#include "persistence/SavedGame.h"
#include "ui/ItemScrollView.h"
#include "ui/MainScrollView.h"

namespace grove::test {
namespace {

// The main scene's grid spans the canvas width less 60 units each side.
constexpr float kW = 960;

class MainScrollViewTest : public FlowWorld {
protected:
    // A run of the app with `levels` levels that opens on the grid.
    void Launch(int levels) {
        SavedGame::Shared().SaveStateGame(SavedGame::StateGame::Menu, 0);
        Start(std::vector<std::string>(std::size_t(levels), "seed_on_ground"));
        ASSERT_TRUE(GridShown());
    }
    void Relaunch(int levels) {
        host.reset();
        host = std::make_unique<HeadlessHost>();
        Launch(levels);
    }

    ItemScrollView& Item(int i) { return *grid().itemsList.at(std::size_t(i)); }
    static RectTransform& RectOf(SceneObject& o) { return *o.GetComponent<RectTransform>(); }
    RectTransform& Content() { return RectOf(*grid().ContentView); }
    static bool Shown(const RefBase& ref) {
        return static_cast<Component*>(ref.GetObject())->gameObject().activeSelf();
    }
    static int Count(const std::vector<Ref<Image>>& images) {
        int n = 0;
        for (auto& i : images) n += Shown(i);
        return n;
    }
    // First k of the collected leaves shown and the missing ones after them.
    static void ExpectLeaves(ItemScrollView& item, int k) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Shown(item.LeafsComplete[i]), i < k) << "item " << item.num << " leaf " << i;
            EXPECT_EQ(Shown(item.LeafsNotComplete[i]), i >= k) << "item " << item.num << " leaf " << i;
        }
    }
    void TapItem(int i) { Tap(*Item(i).GetComponent<Button>()); }
};

TEST_F(MainScrollViewTest, LayoutFiguresFollowTheWidthAndTheLevelCount) {
    struct Case {
        int levels;
        int q;
        int lastColumn, lastRow;
    };
    // 20 levels: seven rows, the last holding two; 21: seven full rows, and still q + 2 heights.
    for (Case c : {Case{20, 6, 1, 6}, Case{21, 7, 2, 6}, Case{1, 0, 0, 0}}) {
        SCOPED_TRACE(c.levels);
        Relaunch(c.levels);
        const float s = (kW - kW * 0.1f * 2) / 3;
        const float H = s * float(c.q + 2) + s * 0.1f * float(c.q + 1) + s * 0.1f + s * 0.1f;
        EXPECT_EQ(grid().CountItems, c.levels);
        EXPECT_FLOAT_EQ(grid().sizeItem, s);
        EXPECT_FLOAT_EQ(Content().sizeDelta.y, H);
        ASSERT_EQ(grid().itemsList.size(), std::size_t(c.levels));

        RectTransform& first = RectOf(Item(0).gameObject());
        EXPECT_FLOAT_EQ(first.anchoredPosition.x, s / 2 - kW / 2);
        EXPECT_NEAR(first.anchoredPosition.y, H / 2 - 0.6f * s, 1e-3);
        EXPECT_EQ(first.sizeDelta, (Vec2{s, s}));
        EXPECT_EQ(Item(0).transform().localScale(), (Vec3{1, 1, 0}));

        RectTransform& last = RectOf(Item(c.levels - 1).gameObject());
        const float lastY = H / 2 - 0.1f * s - s / 2 - float(c.lastRow) * s * 1.1f;
        EXPECT_NEAR(last.anchoredPosition.x, s / 2 - kW / 2 + float(c.lastColumn) * (s + kW * 0.1f), 1e-3);
        EXPECT_NEAR(last.anchoredPosition.y, lastY, 1e-3);

        // The panel: the full width, one row gap below the last row.
        SceneObject& panel = *grid().ContentView->children().back();
        EXPECT_EQ(panel.name, "ComingSoon");
        EXPECT_EQ(RectOf(panel).sizeDelta, (Vec2{kW, kW * 3}));
        EXPECT_NEAR(RectOf(panel).anchoredPosition.y, lastY - s / 2 - s * 0.1f - kW * 3 / 2, 1e-2);
        EXPECT_EQ(RectOf(panel).anchoredPosition.x, 0);
        // On the screen the first item's left edge sits on the grid's, one TopSpace below its top.
        const grove::Rect view = RectOf(grid().gameObject()).screenRect(), item = first.screenRect();
        EXPECT_NEAR(item.x, view.x, 0.5);
        EXPECT_NEAR(view.y + view.height - (item.y + item.height), 0.1f * s, 0.5);
    }
}

TEST_F(MainScrollViewTest, NoLevelsStillPlacesThePanelAtTheTop) {
    Launch(0);
    EXPECT_TRUE(grid().itemsList.empty());
    const float s = (kW - kW * 0.2f) / 3;
    SceneObject& panel = *grid().ContentView->children().back();
    EXPECT_NEAR(RectOf(panel).anchoredPosition.y, 0 - s / 2 - s * 0.1f - kW * 3 / 2, 1e-2);
}

TEST_F(MainScrollViewTest, FreshInstallOpensOnlyTheFirstLevel) {
    // A fresh install starts in the first level; its first way home shows the grid.
    Start({"seed_on_ground", "seed_on_ground", "seed_on_ground", "seed_on_ground"});
    Tap(PlayButton("ButtonHome"));
    ASSERT_TRUE(RunUntilIdle());
    host->Step(3);
    ASSERT_EQ(grid().itemsList.size(), 4u);
    ItemScrollView& first = Item(0);
    EXPECT_FALSE(first.lock_item);
    EXPECT_TRUE(Shown(first.Number));
    EXPECT_EQ(first.Number->text, "1");
    EXPECT_FALSE(Shown(first.imageLock));
    ExpectLeaves(first, 0);
    for (int i = 1; i < 4; ++i) {
        ItemScrollView& locked = Item(i);
        EXPECT_TRUE(locked.lock_item);
        // The lock alone.
        EXPECT_TRUE(Shown(locked.imageLock));
        EXPECT_FALSE(Shown(locked.Number));
        EXPECT_EQ(Count(locked.LeafsComplete) + Count(locked.LeafsNotComplete), 0);
    }
}

TEST_F(MainScrollViewTest, BestLeavesAndUnlocksFromTheSavedGame) {
    SavedGame& saved = SavedGame::Shared();
    saved.SetCompletePuzzle(0, 3);
    saved.SetCompletePuzzle(1, 2);
    saved.SetCompletePuzzle(1, 1);  // a worse replay keeps the best
    Launch(5);
    ExpectLeaves(Item(0), 3);
    ExpectLeaves(Item(1), 2);
    EXPECT_EQ(Item(1).Number->text, "2");
    EXPECT_FALSE(Item(2).lock_item);
    EXPECT_EQ(Item(2).Number->text, "3");
    ExpectLeaves(Item(2), 0);
    EXPECT_TRUE(Item(3).lock_item);
    EXPECT_TRUE(Item(4).lock_item);
}

TEST_F(MainScrollViewTest, StoredLeafCountsOutsideZeroToThreeShowTheNearestCount) {
    SavedGame& saved = SavedGame::Shared();
    // A level built with five leaves stores five; an edited store could hold anything.
    saved.SetCompletePuzzle(0, 5);
    saved.SetCompletePuzzle(1, 0);
    SPlayerPrefs::SetInt("Puzzle_Stars_1", -4);
    Launch(2);
    ExpectLeaves(Item(0), 3);
    ExpectLeaves(Item(1), 0);
}

TEST_F(MainScrollViewTest, ALockedItemOnlyClicksAndAnOpenOneAsksForItsLevel) {
    SavedGame::Shared().SetCompletePuzzle(0, 1);
    Launch(3);
    TapItem(2);
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_FALSE(transition().IsTransition());
    EXPECT_EQ(SavedGame::Shared().GetStateGame(), SavedGame::StateGame::Menu);
    EXPECT_EQ(flow().openNumPuzzle, 0);

    TapItem(1);
    EXPECT_EQ(Clicks(), 2u);
    EXPECT_TRUE(transition().IsTransition());
    EXPECT_EQ(flow().openNumPuzzle, 1);
    EXPECT_EQ(SavedGame::Shared().GetStateGame(), SavedGame::StateGame::Game);
    EXPECT_EQ(SavedGame::Shared().GetSaveOpenPuzzle(), 1);
}

TEST_F(MainScrollViewTest, ScrollPositionIsSavedWholeWhenTheGridIsLeftAndRestoredInTheNextRun) {
    Launch(30);
    EXPECT_EQ(Content().anchoredPosition.y, 0);
    Content().anchoredPosition = {0, 152.7f};
    host->Step();
    // Entering a level hides the grid, which saves where it was.
    TapItem(0);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(GridShown());
    EXPECT_EQ(SavedGame::Shared().GetScrollViewPosY(), 152);

    // Hidden, the grid hears no focus or pause: the stored position stays.
    Content().anchoredPosition = {0, 400};
    host->SetFocus(false);
    host->SetPause(true);
    EXPECT_EQ(SavedGame::Shared().GetScrollViewPosY(), 152);

    host.reset();
    host = std::make_unique<HeadlessHost>();
    SavedGame::Shared().SaveStateGame(SavedGame::StateGame::Menu, 0);
    Load(std::vector<std::string>(30, "seed_on_ground"));
    // Shown at the centre of the start transition, built at the end of the next frame, placed one
    // end-of-frame after that.
    ASSERT_TRUE(host->RunUntil([&] { return GridShown(); }, 2));
    host->Step();
    EXPECT_EQ(grid().itemsList.size(), 30u);
    EXPECT_EQ(Content().anchoredPosition.y, 0);
    host->Step();
    EXPECT_EQ(Content().anchoredPosition.y, 152);
}

TEST_F(MainScrollViewTest, LosingFocusOrPausingWhileShownSavesGainingOrResumingDoesNot) {
    Launch(30);
    Content().anchoredPosition = {0, 90.9f};
    host->SetFocus(true);
    host->SetPause(false);
    EXPECT_EQ(SavedGame::Shared().GetScrollViewPosY(), 0);
    host->SetFocus(false);
    EXPECT_EQ(SavedGame::Shared().GetScrollViewPosY(), 90);
    Content().anchoredPosition = {0, 300.2f};
    host->SetPause(true);
    EXPECT_EQ(SavedGame::Shared().GetScrollViewPosY(), 300);
}

TEST_F(MainScrollViewTest, ItemsAreBuiltOnceAndKeptAcrossVisits) {
    Launch(3);
    Ref<SceneObject> firstItem = &Item(0).gameObject();
    TapItem(0);
    ASSERT_TRUE(RunUntilIdle());
    Tap(PlayButton("ButtonHome"));
    ASSERT_TRUE(RunUntilIdle());
    host->Step(3);
    EXPECT_EQ(grid().ContentView->children().size(), 4u);  // three items and the panel
    EXPECT_EQ(grid().itemsList.size(), 3u);
    EXPECT_TRUE(firstItem);
    EXPECT_EQ(&Item(0).gameObject(), firstItem.get());
}

}  // namespace
}  // namespace grove::test
