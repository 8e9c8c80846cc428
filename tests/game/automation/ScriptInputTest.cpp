// The scenario's finger against a small interface: presses go through the real pointer dispatch,
// so covered and hidden buttons stay unpressed; taps and drags take the frames a finger would.
#include <gtest/gtest.h>

#include "game/automation/ScriptFixture.h"
#include "host/gui/Button.h"
#include "host/gui/Canvas.h"
#include "host/gui/Image.h"
#include "host/gui/RectTransform.h"
#include "host/gui/Text.h"
#include "host/input/Input.h"
#include "host/render/Camera.h"

namespace grove::test {
namespace {

// Plays presses, taps and drags against interfaces and a camera view built in code. Buttons are
// checked through a shared click counter, taps on scene objects through a component that notes
// where touches began. A command that cannot be carried out returns an error, whereas a press that
// lands on something else succeeds and leaves a note on the error stream. Both counters are
// static, so each SetUp clears them before it sets up its runner.
class ScriptInputTest : public ScriptFixture {
protected:
    static inline int clicks = 0;

    // The position is the offset of the rectangle's centre from the screen's centre at 540, 960.
    // With {0, 0} and a size of 400 x 200, x runs from 540 - 200 = 340 to 740 and y from 960 - 100
    // = 860 to 1060.
    static SceneObject* Rect(Scene& scene, SceneObject* parent, const char* name, Vec2 position, Vec2 size) {
        SceneObject* o = scene.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }
    static Button* AddButton(Scene& scene, SceneObject* canvas, const char* name, Vec2 position) {
        SceneObject* o = Rect(scene, canvas, name, position, {400, 200});
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->onClick.Add(Callback([] { ++clicks; }));
        return b;
    }

    // On the 1080 x 1920 screen: Play spans x 340..740, y 860..1060; Covered lies 500 above it
    // under a Lock image; Hidden has never been shown.
    static std::unique_ptr<HeadlessHost> BuildInterface(std::string&) {
        auto host = std::make_unique<HeadlessHost>();
        Scene& scene = host->scene();
        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        AddButton(scene, canvas, "Play", {0, 0});
        AddButton(scene, canvas, "Covered", {0, 500});
        // Lock shares its centre with Covered and is larger on both sides (600 x 400 over 400 x
        // 200), so no part of the button is left free. It has no Button, which also makes it the
        // wrong kind of target in the refusal test.
        Rect(scene, canvas, "Lock", {0, 500}, {600, 400})->AddComponent<Image>();
        // Switched off before the first frame, so it never gets a place on the screen for the
        // finger to aim at.
        AddButton(scene, canvas, "Hidden", {0, -500})->gameObject().SetActive(false);
        Rect(scene, canvas, "Title", {0, 800}, {600, 100})->AddComponent<Text>()->text = "Level 1";
        return host;
    }

    void SetUp() override {
        ScriptFixture::SetUp();
        clicks = 0;
        Runner(BuildInterface);
    }
};

TEST_F(ScriptInputTest, PressReachesOnlyAButtonThatAFingerCould) {
    // One frame is played first and the press takes two, which gives 3.
    EXPECT_EQ(Play("frames 1\npress Canvas/Play\nexpect /frame 3"), "") << "down in one frame, up in the next";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(err.str(), "");

    EXPECT_EQ(Play("press Canvas/Covered"), "");
    EXPECT_EQ(clicks, 1);
    // The finger aims at the button's centre, 960 + 500 = 1460, and the note names the object
    // found there instead.
    EXPECT_EQ(err.str(), "press Canvas/Covered: at 540 1460 the finger reaches Canvas/Lock\n");

    err.str("");
    EXPECT_EQ(Play("press Canvas/Hidden"), "");
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(err.str().find("press Canvas/Hidden: it has not been on screen yet"), std::string::npos) << err.str();

    // Unlike Hidden, this button was laid out earlier, so it still has a place to tap.
    runner->app()->scene().Find("Canvas/Play")->SetActive(false);
    EXPECT_EQ(Play("press Canvas/Play"), "");
    EXPECT_EQ(clicks, 1) << "hidden after it was laid out: tapped at its place, not pressed";
}

TEST_F(ScriptInputTest, RefusesWhatCannotBeTouched) {
    // Valid x positions end below the width, so 1080 is already off the screen, as is any negative
    // y.
    const std::pair<const char*, const char*> cases[] = {
        {"press Canvas/Nope", "line 1: press: no object at Canvas/Nope"},
        {"press Canvas/Lock", "line 1: press: Canvas/Lock is not an interface button (it needs a RectTransform and a Button)"},
        {"tap-point 1080 10", "line 1: tap-point: 1080 10 is off the 1080 x 1920 screen"},
        {"drag 540 960 540 -1", "line 1: drag: 540 -1 is off the 1080 x 1920 screen"},
    };
    for (const auto& [line, error] : cases) EXPECT_EQ(Play(line), error) << line;
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptInputTest, TapsAndDragsPlayOutFrameByFrame) {
    // No frame was played before, so the tap itself opens the app and lays out the button before
    // the finger lands.
    EXPECT_EQ(Play("tap-point 540 960\nexpect /frame 2"), "");
    EXPECT_EQ(clicks, 1);
    // The tap left the count at 2; 0.1 seconds at 60 Hz is six moves, and 2 + 1 + 6 + 1 = 10.
    EXPECT_EQ(Play("drag 540 960 100 100 0.1\nexpect /frame 10"), "") << "down, six moves of a 60 Hz frame, up";
    EXPECT_EQ(clicks, 1) << "released off the button: no press";
    // Start and end differ but both lie inside Play, which spans 340 to 740 by 860 to 1060.
    EXPECT_EQ(Play("drag 400 900 700 1000"), "");
    EXPECT_EQ(clicks, 2) << "released on the button it went down on";
}

TEST_F(ScriptInputTest, DumpShowsButtonsAndTextsOnScreen) {
    // In a JSON pointer ~1 stands for a slash, so Canvas~1Play is the single key "Canvas/Play".
    // The rect holds the lower corner followed by width and height.
    EXPECT_EQ(Play("frames 1\n"
                   "expect /buttons/Canvas~1Play {\"interactable\": true, \"rect\": [340, 860, 400, 200], \"reachable\": true}\n"
                   "expect /buttons/Canvas~1Covered/reachable false\n"
                   "expect /texts {\"Canvas/Title\": \"Level 1\"}"),
              "");
    EXPECT_FALSE(runner->Dump()["buttons"].contains("Canvas/Hidden"));
}

}  // namespace
}  // namespace grove::test

namespace grove::test {
namespace {

// Notes where the first touch began, as the level's touch dispatcher reads it.
class TouchWatcher : public Component {
public:
    static inline std::vector<Vec2> began;
    void OnFrame() override {
        // Only the frame in which a touch begins is noted, so a tap adds one entry although it
        // lasts two frames.
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) began.push_back(Input::GetTouch(0).position);
    }
};

// Sets up a view with one object in the centre, one off centre but visible, and two that cannot be
// tapped for different reasons. The camera stands at z -10 and looks towards positive z, so z -20
// is behind it.
class ScriptTapTest : public ScriptFixture {
protected:
    // A camera 10 units in front of the origin looking at it, a block at the origin and one up
    // and to the right, one far off to the side and one behind the camera.
    static std::unique_ptr<HeadlessHost> BuildLevel(std::string&) {
        auto host = std::make_unique<HeadlessHost>();
        Scene& scene = host->scene();
        SceneObject* camera = scene.CreateObject("Camera");
        camera->tag = "MainCamera";
        camera->transform().SetLocalPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        camera->AddComponent<TouchWatcher>();
        SceneObject* level = scene.CreateObject("Level");
        scene.CreateObject("Centre", level);
        scene.CreateObject("UpRight", level)->transform().SetLocalPosition({1, 2, 0});
        scene.CreateObject("FarOff", level)->transform().SetLocalPosition({100, 0, 0});
        scene.CreateObject("Behind", level)->transform().SetLocalPosition({0, 0, -20});
        return host;
    }
    void SetUp() override {
        ScriptFixture::SetUp();
        TouchWatcher::began.clear();
        Runner(BuildLevel);
    }
};

TEST_F(ScriptTapTest, TapsAnObjectWhereTheCameraShowsIt) {
    // Two taps of two frames each make 4.
    ASSERT_EQ(Play("tap Level/Centre\ntap Level/UpRight\nexpect /frame 4"), "");
    ASSERT_EQ(TouchWatcher::began.size(), 2u);
    EXPECT_NEAR(TouchWatcher::began[0].x, 540, 0.01);
    EXPECT_NEAR(TouchWatcher::began[0].y, 960, 0.01);
    // The camera supplies the expected point, so the test does not repeat the projection. The
    // check that x is beyond 540 makes sure the second tap did not simply land in the centre
    // again.
    const Vec3 expected = Camera::main()->WorldToScreenPoint({1, 2, 0});
    EXPECT_GT(TouchWatcher::began[1].x, 540.0f);
    EXPECT_NEAR(TouchWatcher::began[1].x, expected.x, 0.01);
    EXPECT_NEAR(TouchWatcher::began[1].y, expected.y, 0.01);
}

TEST_F(ScriptTapTest, RefusesObjectsNotOnTheScreen) {
    EXPECT_EQ(Play("tap Level/Nothing"), "line 1: tap: no object at Level/Nothing");
    EXPECT_EQ(Play("tap Level/Behind"), "line 1: tap: Level/Behind is behind the camera");
    // The projected position is part of this message, so only the text around it is compared.
    const std::string far = Play("tap Level/FarOff");
    EXPECT_NE(far.find("line 1: tap: Level/FarOff: "), std::string::npos) << far;
    EXPECT_NE(far.find("is off the 1080 x 1920 screen"), std::string::npos) << far;
    // With its object inactive the camera no longer counts as the scene's camera, so even the
    // centre object has no screen position.
    runner->app()->scene().Find("Camera")->SetActive(false);
    EXPECT_EQ(Play("tap Level/Centre"), "line 1: tap: the scene has no camera to find Level/Centre on the screen");
    // Refused taps must not send a touch at all.
    EXPECT_TRUE(TouchWatcher::began.empty());
}

}  // namespace
}  // namespace grove::test
