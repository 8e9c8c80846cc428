// The level grid built from the real item and coming-soon templates inside a small menu scene:
// its layout figures, locks and leaves from the saved game, presses, and the scroll position kept
// across runs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "game/persistence/PrefsFixture.h"
#include "host/gui/GuiSystem.h"
#include "host/gui/RectTransform.h"
#include "host/gui/Text.h"
#include "host/input/InputSystem.h"
#include "host/runtime/HeadlessHost.h"
#include "host/sound/AudioSystem.h"
#include "host/sound/NullAudioDevice.h"
#include "persistence/SPlayerPrefs.h"
#include "persistence/SavedGame.h"
#include "support/JsonFixture.h"
#include "ui/ItemScrollView.h"
#include "ui/MainScrollView.h"

namespace grove::test {
namespace {

// A portrait menu: the scroll view spans the width less 60 units each side (W = 960) and the
// screen below a 360-unit heading band; the content hangs from its top.
constexpr const char* kMenu = R"({
  "name": "Menu",
  "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Sound", "components": [ { "type": "SoundManager", "Click": "sounds/click.wav" } ] },
    { "name": "Flow", "components": [ { "type": "UIManager" } ] },
    { "name": "ScrollView", "active": false,
      "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-120, -360],
          "anchoredPosition": [0, -180] },
        { "type": "Image", "color": [1, 1, 1, 0] },
        { "type": "Mask", "showMaskGraphic": false },
        { "type": "ScrollRect", "content": { "ref": "ScrollView/Content" }, "movementType": "Unrestricted",
          "inertia": false },
        { "type": "MainScrollView", "ContentView": { "ref": "ScrollView/Content" },
          "PrefabItem": { "template": "templates/ui/level_item.json" },
          "ComingSoonView": { "template": "templates/ui/coming_soon.json" },
          "_UIManager": { "ref": "Flow" } } ],
      "children": [
        { "name": "Content", "components": [
          { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "sizeDelta": [0, 0] } ] } ] } ]
})";
constexpr float kW = 960;

class MainScrollViewTest : public PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        host = std::make_unique<HeadlessHost>();
    }
    void TearDown() override {
        host.reset();
        PrefsFixture::TearDown();
    }

    // A run of the app with `levels` levels; the grid stays hidden until Show().
    void Launch(int levels) {
        SceneObject* managers = host->scene().CreateObject("Managers");
        auto* gm = managers->AddComponent<GameManager>();
        for (int i = 0; i < levels; ++i) gm->Levels.push_back(&level_);
        root = PlaceFromJson(host->scene(), kMenu);
        ASSERT_NE(root, nullptr);
        grid = root->Find("ScrollView")->GetComponent<MainScrollView>();
        host->Step();
    }
    void Relaunch(int levels) {
        host.reset();
        host = std::make_unique<HeadlessHost>();
        Launch(levels);
    }
    // Shows the grid and runs the frames of its build and of the scroll position's restore.
    void Show() {
        grid->gameObject().SetActive(true);
        host->Step(3);
    }

    ItemScrollView& Item(int i) { return *grid->itemsList.at(std::size_t(i)); }
    RectTransform& Rect(SceneObject& o) { return *o.GetComponent<RectTransform>(); }
    RectTransform& Content() { return Rect(*grid->ContentView); }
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
    void Tap(ItemScrollView& item) {
        Vec2 at = Rect(item.gameObject()).screenRect().center();
        auto* input = host->GetSystem<InputSystem>();
        input->TouchDown(at.x, at.y);
        host->Step();
        input->TouchUp(at.x, at.y);
        host->Step();
    }
    std::size_t Clicks() { return host->GetSystem<AudioSystem>()->nullDevice()->PlaysOf("sounds/click.wav").size(); }

    std::unique_ptr<HeadlessHost> host;
    SceneObject* root = nullptr;
    MainScrollView* grid = nullptr;
    Template level_{"levels/stand-in.json", std::make_unique<SceneObject>("Level")};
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
        Show();
        const float s = (kW - kW * 0.1f * 2) / 3;
        const float H = s * float(c.q + 2) + s * 0.1f * float(c.q + 1) + s * 0.1f + s * 0.1f;
        EXPECT_EQ(grid->CountItems, c.levels);
        EXPECT_FLOAT_EQ(grid->sizeItem, s);
        EXPECT_FLOAT_EQ(Content().sizeDelta.y, H);
        ASSERT_EQ(grid->itemsList.size(), std::size_t(c.levels));

        RectTransform& first = Rect(Item(0).gameObject());
        EXPECT_FLOAT_EQ(first.anchoredPosition.x, s / 2 - kW / 2);
        EXPECT_NEAR(first.anchoredPosition.y, H / 2 - 0.6f * s, 1e-3);
        EXPECT_EQ(first.sizeDelta, (Vec2{s, s}));
        EXPECT_EQ(Item(0).transform().localScale(), (Vec3{1, 1, 0}));

        RectTransform& last = Rect(Item(c.levels - 1).gameObject());
        const float lastY = H / 2 - 0.1f * s - s / 2 - float(c.lastRow) * s * 1.1f;
        EXPECT_NEAR(last.anchoredPosition.x, s / 2 - kW / 2 + float(c.lastColumn) * (s + kW * 0.1f), 1e-3);
        EXPECT_NEAR(last.anchoredPosition.y, lastY, 1e-3);

        // The panel: the full width, one row gap below the last row.
        SceneObject& panel = *grid->ContentView->children().back();
        EXPECT_EQ(panel.name, "ComingSoon");
        EXPECT_EQ(Rect(panel).sizeDelta, (Vec2{kW, kW * 3}));
        EXPECT_NEAR(Rect(panel).anchoredPosition.y, lastY - s / 2 - s * 0.1f - kW * 3 / 2, 1e-2);
        EXPECT_EQ(Rect(panel).anchoredPosition.x, 0);
        // Laid out: the first item's left edge sits on the grid's left edge, on the screen too.
        EXPECT_NEAR(first.screenRect().x, Rect(grid->gameObject()).screenRect().x, 0.5);
    }
}

TEST_F(MainScrollViewTest, NoLevelsStillPlacesThePanelAtTheTop) {
    Launch(0);
    Show();
    EXPECT_TRUE(grid->itemsList.empty());
    const float s = (kW - kW * 0.2f) / 3;
    SceneObject& panel = *grid->ContentView->children().back();
    EXPECT_NEAR(Rect(panel).anchoredPosition.y, 0 - s / 2 - s * 0.1f - kW * 3 / 2, 1e-2);
}

TEST_F(MainScrollViewTest, FreshInstallOpensOnlyTheFirstLevel) {
    Launch(4);
    Show();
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
    Show();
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
    Show();
    ExpectLeaves(Item(0), 3);
    ExpectLeaves(Item(1), 0);
}

TEST_F(MainScrollViewTest, ALockedItemOnlyClicksAndAnOpenOneAsksForItsLevel) {
    SavedGame::Shared().SaveStateGame(SavedGame::StateGame::Menu, 0);
    SavedGame::Shared().SetCompletePuzzle(0, 1);
    Launch(3);
    Show();
    UIManager& flow = *UIManager::Shared();
    flow.openNumPuzzle = 7;

    Tap(Item(2));
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(flow.openNumPuzzle, 7);
    EXPECT_EQ(SavedGame::Shared().GetStateGame(), SavedGame::StateGame::Menu);

    Tap(Item(1));
    EXPECT_EQ(Clicks(), 2u);
    EXPECT_EQ(flow.openNumPuzzle, 1);
    EXPECT_EQ(SavedGame::Shared().GetStateGame(), SavedGame::StateGame::Game);
    EXPECT_EQ(SavedGame::Shared().GetSaveOpenPuzzle(), 1);
}

TEST_F(MainScrollViewTest, ScrollPositionIsSavedWholeAndRestoredInTheNextRun) {
    Launch(30);
    Show();
    EXPECT_EQ(Content().anchoredPosition.y, 0);
    Content().anchoredPosition = {0, 152.7f};
    grid->gameObject().SetActive(false);
    EXPECT_EQ(SavedGame::Shared().GetScrollViewPosY(), 152);

    // Hidden, the grid hears no focus or pause: the stored position stays.
    Content().anchoredPosition = {0, 400};
    host->SetFocus(false);
    host->SetPause(true);
    EXPECT_EQ(SavedGame::Shared().GetScrollViewPosY(), 152);

    Relaunch(30);
    grid->gameObject().SetActive(true);
    // Built at the end of the first frame, placed one end-of-frame later.
    host->Step();
    EXPECT_EQ(grid->itemsList.size(), 30u);
    EXPECT_EQ(Content().anchoredPosition.y, 0);
    host->Step();
    EXPECT_EQ(Content().anchoredPosition.y, 152);
}

TEST_F(MainScrollViewTest, LosingFocusOrPausingWhileShownSavesGainingOrResumingDoesNot) {
    Launch(30);
    Show();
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

TEST_F(MainScrollViewTest, ItemsAreBuiltOnceAndRefreshedOnRequest) {
    Launch(3);
    Show();
    grid->gameObject().SetActive(false);
    SavedGame::Shared().SetCompletePuzzle(0, 2);
    grid->gameObject().SetActive(true);
    host->Step(3);
    EXPECT_EQ(grid->ContentView->children().size(), 4u);  // three items and the panel
    EXPECT_TRUE(Item(1).lock_item);
    grid->ItemsParams();
    EXPECT_FALSE(Item(1).lock_item);
    ExpectLeaves(Item(0), 2);
}

}  // namespace
}  // namespace grove::test
