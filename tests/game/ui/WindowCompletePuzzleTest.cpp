// The level-complete window from its real template, opened through the windows layer: the Next
// button by level, the panel's curves, the leaves one after another with their sounds, and the
// buttons handing back their actions before the window shrinks away and goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "game/persistence/PrefsFixture.h"
#include "host/animator/Animator.h"
#include "host/gui/Image.h"
#include "host/gui/RectTransform.h"
#include "host/input/InputSystem.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Time.h"
#include "host/sound/AudioSystem.h"
#include "host/sound/NullAudioDevice.h"
#include "support/JsonFixture.h"
#include "ui/WindowCompletePuzzle.h"
#include "ui/WindowsController.h"

namespace grove::test {
namespace {

// The smallest scene the window needs: the sounds it plays and the controller that opens it from
// its real template. Open finds the node by the name "Windows", and the tests look plays up by
// these clip paths, so a change here has to be made there too.
constexpr const char* kLayer = R"({
  "name": "Interface",
  "components": [ { "type": "Canvas", "sortingOrder": 10 } ],
  "children": [
    { "name": "Sound", "components": [ { "type": "SoundManager", "Click": "sounds/click.wav",
        "ShowWindowComplete": "sounds/window_open.wav",
        "WindowLeafs": [ "sounds/window_leaf_1.wav", "sounds/window_leaf_2.wav", "sounds/window_leaf_3.wav" ],
        "WindowLeafsVolume": [ 1, 1, 1 ] } ] },
    { "name": "Windows", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "WindowsController", "WindowCompletePuzzlePrefab": { "template": "templates/ui/window_complete.json" } } ] } ]
})";

// In the order of WindowLeafs above, so index i is both the leaf's place in the window and its
// sound.
const char* const kLeafSounds[] = {"sounds/window_leaf_1.wav", "sounds/window_leaf_2.wav", "sounds/window_leaf_3.wav"};

// Each test starts with five levels and no window. Open goes through the controller as the game
// would, and the window's actions leave their names in `pressed`, which shows what ran, how often
// and in what order.
class WindowCompletePuzzleTest : public PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        host = std::make_unique<HeadlessHost>();
        Launch(5);
    }
    // The host goes first, while the preferences fixture and level_ are still alive; left to the
    // members' own destruction, level_ would go before the host whose GameManager was given its
    // address.
    void TearDown() override {
        host.reset();
        PrefsFixture::TearDown();
    }

    void Launch(int levels) {
        auto* gm = host->scene().CreateObject("Managers")->AddComponent<GameManager>();
        for (int i = 0; i < levels; ++i) gm->Levels.push_back(&level_);
        layer = PlaceFromJson(host->scene(), kLayer);
        ASSERT_NE(layer, nullptr);
        host->Step();
    }
    // The old host is destroyed before the next is made, so two never exist together. The new one
    // has its own audio device, so play counts start from zero; `pressed` is not cleared here.
    void Relaunch(int levels) {
        host.reset();
        host = std::make_unique<HeadlessHost>();
        Launch(levels);
    }

    // Opens a window whose actions write their names into `pressed`; not yet through its first frame.
    WindowCompletePuzzle* Open(int level, int leaves) {
        WindowsController::Shared()->ShowWindowCompletePuzzle(
            level, leaves, Callback([this] { pressed.push_back("home"); }),
            Callback([this] { pressed.push_back("restart"); }), Callback([this] { pressed.push_back("next"); }));
        SceneObject* windows = layer->Find("Windows");
        // With no window made the answer is null; otherwise the newest window is the last child.
        if (windows->children().empty()) return nullptr;
        return windows->children().back()->GetComponent<WindowCompletePuzzle>();
    }
    float Scale(WindowCompletePuzzle& w) { return w.Window->transform().localScale().x; }
    // The backdrop's alpha: 0 is its first colour in the template, 0.6 its second.
    float Backdrop(WindowCompletePuzzle& w) { return w.BackColor->GetComponent<Image>()->color.a; }
    // Frames until the panel has reached full size; the game time then.
    double RunUntilOpen(WindowCompletePuzzle& w) {
        // animCreate drops when the opening curve is done. A timeout is reported but does not stop
        // the test, so the returned time is only meaningful when this holds.
        EXPECT_TRUE(host->RunUntil([&] { return !w.animCreate; }, 3));
        return Time::time();
    }
    // Goes through the input system at the button's centre, with press and release in separate
    // frames, so two frames have passed when it returns.
    void Tap(const Ref<Button>& button) {
        Vec2 at = button->GetComponent<RectTransform>()->screenRect().center();
        auto* input = host->GetSystem<InputSystem>();
        input->TouchDown(at.x, at.y);
        host->Step();
        input->TouchUp(at.x, at.y);
        host->Step();
    }
    std::vector<NullAudioDevice::PlayRecord> Plays(const char* clip) {
        return host->GetSystem<AudioSystem>()->nullDevice()->PlaysOf(clip);
    }
    static bool Shown(const Ref<SceneObject>& o) { return o->activeSelf(); }

    std::unique_ptr<HeadlessHost> host;
    SceneObject* layer = nullptr;
    std::vector<std::string> pressed;
    Template level_{"levels/stand-in.json", std::make_unique<SceneObject>("Level")};
};

// Levels count from zero: of five, index 3 still has index 4 after it, while index 4 is the last,
// as is index 0 of one.
TEST_F(WindowCompletePuzzleTest, NextIsOfferedOnlyWhenANextLevelExists) {
    struct Case {
        int levels, level;
        bool next;
    };
    for (Case c : {Case{5, 4, false}, Case{5, 3, true}, Case{5, 0, true}, Case{1, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.levels));
        Relaunch(c.levels);
        WindowCompletePuzzle* w = Open(c.level, 1);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ButtonNext->gameObject().activeSelf(), c.next);
        EXPECT_TRUE(w->ButtonHome->gameObject().activeSelf());
        EXPECT_TRUE(w->ButtonRestart->gameObject().activeSelf());
    }
}

TEST_F(WindowCompletePuzzleTest, PanelGrowsAlongItsCurveThenLeavesTurnOneASecondWithTheirSounds) {
    WindowCompletePuzzle* w = Open(1, 3);
    host->Step();
    // The first frame shows the curve at time 0, and the window's sound.
    EXPECT_EQ(Scale(*w), 0);
    EXPECT_EQ(Plays("sounds/window_open.wav").size(), 1u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(w->EmptyLeafs[i]));
        EXPECT_FALSE(Shown(w->CollectLeafs[i]));
    }
    // Half a second brings the panel to about half size; the 0.02 leaves room for one frame of
    // 1/60 s.
    host->RunFor(0.5);
    EXPECT_NEAR(Scale(*w), 0.5f, 0.02f);

    const double full = RunUntilOpen(*w);
    EXPECT_EQ(Scale(*w), 1);
    EXPECT_EQ(w->Branch->currentState(), "Show");
    // The leaves turn at 0, 1 and 2 s after full size, so 2.1 s takes in the third. Each sound may
    // be off by a frame and a half.
    host->RunFor(2.1);
    for (int i = 0; i < 3; ++i) {
        auto plays = Plays(kLeafSounds[i]);
        ASSERT_EQ(plays.size(), 1u) << i;
        EXPECT_NEAR(plays[0].time, full + i, 1.5 / 60) << i;
        EXPECT_FALSE(Shown(w->EmptyLeafs[i]));
        EXPECT_TRUE(Shown(w->CollectLeafs[i]));
    }
}

TEST_F(WindowCompletePuzzleTest, LeafCountsTurnThatManyPlacesAndNoMore) {
    // Above three (a level built with more leaves) the same three turn.
    for (int leaves : {0, 1, 2, 5}) {
        SCOPED_TRACE(leaves);
        Relaunch(5);
        WindowCompletePuzzle* w = Open(0, leaves);
        host->Step();
        RunUntilOpen(*w);
        host->RunFor(2.5);
        // Two leaves, for example, give one play each at places 0 and 1, and place 2 stays empty
        // without a sound.
        const int turned = leaves > 3 ? 3 : leaves;
        EXPECT_EQ(w->Branch->currentState(), "Show");
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Plays(kLeafSounds[i]).size(), i < turned ? 1u : 0u) << i;
            EXPECT_EQ(Shown(w->CollectLeafs[i]), i < turned) << i;
            EXPECT_EQ(Shown(w->EmptyLeafs[i]), i >= turned) << i;
        }
    }
}

TEST_F(WindowCompletePuzzleTest, AFrameLongerThanTheCurveShowsTimeZeroThenFullSize) {
    WindowCompletePuzzle* w = Open(0, 0);
    // Swapped in before the window's first frame. The first step shows time 0; the second is 1/3 s
    // on, past the curve's 0.25 s, and must land on exactly 1 and end the opening.
    w->CreateAnimation = Curve::Linear(0, 0, 0.25f, 1);
    host->SetDelta(1.0f / 3);
    host->Step();
    EXPECT_EQ(Scale(*w), 0);
    EXPECT_TRUE(w->animCreate);
    host->Step();
    EXPECT_EQ(Scale(*w), 1);
    EXPECT_FALSE(w->animCreate);
    EXPECT_EQ(w->Branch->currentState(), "Show");
}

TEST_F(WindowCompletePuzzleTest, EachButtonRunsItsActionOnceThenTheWindowShrinksAndGoes) {
    struct Case {
        const char* action;
        std::size_t clicks;  // Next plays its own click; Home and Restart leave it to their actions
    };
    for (Case c : {Case{"home", 0}, Case{"restart", 0}, Case{"next", 1}}) {
        SCOPED_TRACE(c.action);
        Relaunch(5);
        pressed.clear();
        WindowCompletePuzzle* w = Open(2, 1);
        // Turns null once the window object is destroyed, which the raw pointer `w` cannot show;
        // `w` is read below only after this has been checked.
        Ref<SceneObject> window = &w->gameObject();
        host->Step();
        RunUntilOpen(*w);
        host->Step();
        EXPECT_FLOAT_EQ(Backdrop(*w), 0.6f);
        const std::string action = c.action;
        Tap(action == "home" ? w->ButtonHome : action == "restart" ? w->ButtonRestart : w->ButtonNext);
        EXPECT_EQ(pressed, std::vector<std::string>{action});
        EXPECT_EQ(Plays("sounds/click.wav").size(), c.clicks);
        EXPECT_TRUE(w->animClose);

        // The template's closing curve: from 1 to 0 in 0.4 s.
        host->RunFor(0.2);
        // Half of the 0.4 s gives scale 0.5. The tolerance is wider than for opening because the
        // panel shrinks 2.5 per second on average, about 0.04 a frame.
        ASSERT_TRUE(window);
        EXPECT_NEAR(Scale(*w), 0.5f, 0.05f);
        // Now 0.35 s into closing: the window still exists but its backdrop is already back. The
        // next 0.1 s passes 0.4 s, and the window is gone.
        host->RunFor(0.15);
        ASSERT_TRUE(window);
        EXPECT_FLOAT_EQ(Backdrop(*w), 0) << "back to its first colour";
        host->RunFor(0.1);
        EXPECT_FALSE(window);
        EXPECT_EQ(pressed.size(), 1u);
    }
}

TEST_F(WindowCompletePuzzleTest, APressDuringTheOpeningLetsTheClosingCurveWin) {
    WindowCompletePuzzle* w = Open(0, 3);
    Ref<SceneObject> window = &w->gameObject();
    host->Step();
    host->RunFor(0.3);
    // Called directly rather than tapped, so no touch frames pass between the 0.3 s of opening and
    // the press.
    w->PressHome();
    host->Step();
    // Opening would have grown past 0.3; closing starts back at full size and comes down.
    EXPECT_NEAR(Scale(*w), 1.0f, 0.02f);
    // About 0.25 s of the 0.4 s closing leaves roughly 0.375 of full size; a further 0.2 s passes
    // the end. The unfinished opening must neither hold the window open nor stop the action from
    // running.
    host->RunFor(0.25);
    EXPECT_LT(Scale(*w), 0.5f);
    host->RunFor(0.2);
    EXPECT_FALSE(window);
    EXPECT_EQ(pressed, std::vector<std::string>{"home"});
}

TEST_F(WindowCompletePuzzleTest, WithoutATemplateNothingOpens) {
    WindowsController::Shared()->WindowCompletePuzzlePrefab = nullptr;
    EXPECT_EQ(Open(0, 2), nullptr);
    // The window's sound comes with its first frame, so a frame has to run before silence proves
    // anything.
    host->Step();
    EXPECT_TRUE(Plays("sounds/window_open.wav").empty());
}

}  // namespace
}  // namespace grove::test
