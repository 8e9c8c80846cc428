// The transition protocol through the headless host: the start of the app with its logos and
// cover, ordinary transitions with and without a centre action, how long input stays blocked,
// and centre actions that gather before one centre.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/Transition.h"
#include "host/animator/Animator.h"
#include "host/gui/GuiFixture.h"
#include "host/render/Camera.h"
#include "host/runtime/Time.h"
#include "level/OnTouchCamera.h"
#include "support/JsonFixture.h"
#include "support/TempAssetRoot.h"

namespace grove {
namespace {
using test::GuiFixture;

// Clip lengths in seconds. Close and open together last 0.9 s, well inside the 5 s that RunToEnd
// allows.
constexpr float kClose = 0.5f, kOpen = 0.4f;

// Stands in for the screen flow controller: asks for the start-of-app transition in its first
// frame, and offers centre actions that write what they saw into a journal.
class FlowStandIn : public Component {
public:
    Ref<Transition> transition;
    // Read only in the first-frame hook, so it has to be set before the host's first step.
    bool startApp = true;
    std::vector<std::string> journal;
    Ref<SceneObject> logo;

    void OnFirstFrame() override {
        if (startApp) transition->TransitionStartApp(Callback(this, "BuildFirstScreen"));
    }
    // Callbacks name their operation by string and end up here. Every name is accepted and
    // journalled in order of arrival, so a test can pass "Swap" or "First" without a method of
    // that name.
    bool Call(std::string_view operation) override {
        std::string line(operation);
        // Only this operation looks at the world: the suffix keeps what was true during the call,
        // which a check after the frame could no longer see. A reference can still be set while
        // its object is already marked destroyed, so both are asked.
        if (operation == "BuildFirstScreen")
            line += logo->activeSelf() && transition->StartFrezzObject && !transition->StartFrezzObject->IsDestroyed()
                        ? " under the logos and cover"
                        : " with the logos or cover gone";
        journal.push_back(line);
        return true;
    }
};

// Transition, animations, lock, logos, cover and touch dispatcher, wired as the designer does.
struct TransitionScene {
    GuiFixture f;
    // StartFrezzPrefab is set from `cover.get()`, so this owner has to stay alive until the cover
    // has been cloned.
    std::unique_ptr<Template> cover;
    Transition* transition = nullptr;
    Animator* animator = nullptr;
    OnTouchCamera* touch = nullptr;
    Image* lock = nullptr;
    SceneObject* logo = nullptr;
    FlowStandIn* flow = nullptr;
    // Counted up by the Play button. Compare it with an earlier reading, since InputFree adds
    // presses of its own.
    int presses = 0;

    // Only builds and wires; no frame runs until the test steps the host. With `startApp` false
    // nothing is requested, and the test asks for its transitions itself.
    explicit TransitionScene(bool startApp = true) {
        cover = std::make_unique<Template>("templates/start_cover.json", std::make_unique<SceneObject>("StartCover"));

        SceneObject* canvas = f.MakeCanvas();
        // Centred on the canvas, so the tap at (540, 960) lands on it unless the lock catches it
        // first.
        f.AddButton(canvas, "Play", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}}, presses);
        logo = f.Add(canvas, "Logo", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 600}, {600, 300}});
        logo->SetActive(false);
        // Added last to the canvas, so it lies over the button. It starts with its raycast target
        // off, which lets taps through until a transition switches it on.
        lock = f.AddImage(canvas, "Lock", test::FullScreen(), false);
        lock->color = ColorRGBA::Clear();

        SceneObject* camera = f.host.scene().CreateObject("Main Camera");
        camera->AddComponent<Camera>();
        touch = camera->AddComponent<OnTouchCamera>();

        SceneObject* curtain = f.host.scene().CreateObject("Curtain");
        animator = curtain->AddComponent<Animator>();
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Close", Clip(kClose, "EventEndClose"));
        controller->AddState("Open", Clip(kOpen, "EventEndOpen"));
        animator->controller = AssetRef<AnimatorController>(controller, "animators/transition.json");
        auto* curtainPart = curtain->AddComponent<TransitionAnimator>();
        // These have to equal the state names added to the controller above. Ended and the tests
        // also ask the animator for "Close" and "Open" by name.
        curtainPart->NameAnimClose = "Close";
        curtainPart->NameAnimOpen = "Open";

        transition = f.host.scene().CreateObject("Transition")->AddComponent<Transition>();
        transition->TouchCamera = touch;
        transition->transitionAnimator = curtainPart;
        transition->ImageLock = lock;
        transition->LogoImages = {Ref<SceneObject>(logo)};
        transition->StartFrezzPrefab = cover.get();

        // After the transition, so that its first-frame hook runs first, as the scene is set up.
        flow = f.host.scene().CreateObject("UIManager")->AddComponent<FlowStandIn>();
        // Filled in after AddComponent but still in time, because OnFirstFrame waits for the first
        // step.
        flow->transition = transition;
        flow->startApp = startApp;
        flow->logo = logo;
    }

    // Puts a single event at the very end of the clip: Clip(0.5f, "EventEndClose") raises
    // EventEndClose after 0.5 s. The transition moves on by these events, so a clip without one
    // would leave it stuck in that phase.
    static AnimationClip Clip(float length, const char* endEvent) {
        AnimationClip clip;
        clip.SetLength(length);
        clip.events.push_back({length, endEvent});
        return clip;
    }

    // Input can be blocked at the lock and at the touch dispatcher, so both are read, and a real
    // tap has to reach the button as well. The tap is a press itself, so a call that returns true
    // has raised `presses`.
    bool InputFree() {
        const int before = presses;
        f.Tap({540, 960});
        return presses > before && touch->enabled() && !lock->raycastTarget;
    }
    // Finds the clone by the name of the template's object. The template itself is never placed in
    // the scene, so a result here means that a clone exists.
    SceneObject* Cover() { return f.host.scene().Find("StartCover"); }
    // Asks the animator rather than IsTransition, so that tests can hold one against the other. It
    // stays true after a finished open until another state is entered.
    bool Ended() const { return animator->IsInState("Open") && animator->isFinished(); }
    // An ordinary request enters its close at once, which makes Ended false again, so this can be
    // called after each request in turn. A failed ASSERT_TRUE leaves only this helper; the calling
    // test carries on.
    void RunToEnd() { ASSERT_TRUE(f.host.RunUntil([this] { return Ended(); }, 5)); }
};

TEST(Transition, StartOfTheAppWithTheDefaults) {
    TransitionScene s;
    s.f.host.Step();  // first frame: the cover is cloned and the start transition asked for
    SceneObject* cover = s.Cover();
    ASSERT_TRUE(cover);
    // The template's object has no position set, so this place comes from the transition.
    EXPECT_EQ(cover->transform().position(), (Vec3{0, -7, 12}));
    EXPECT_TRUE(s.logo->activeSelf());
    EXPECT_TRUE(s.lock->raycastTarget);
    EXPECT_FALSE(s.touch->enabled());
    EXPECT_TRUE(s.transition->IsTransition());
    const double requested = Time::time();

    ASSERT_TRUE(s.f.host.RunUntil([&] { return s.animator->IsInState("Close"); }, 1));
    // The state is looked at only between frames, so the measured delay may be one frame off; 1e-6
    // absorbs rounding.
    EXPECT_NEAR(Time::time() - requested, 0.3, s.f.host.delta() + 1e-6) << "the close begins after the delay";
    EXPECT_TRUE(s.flow->journal.empty());
    EXPECT_TRUE(s.logo->activeSelf());

    ASSERT_TRUE(s.f.host.RunUntil([&] { return !s.flow->journal.empty(); }, 1));
    EXPECT_EQ(s.flow->journal, (std::vector<std::string>{"BuildFirstScreen under the logos and cover"}))
        << "the first screen is built first, then the logos and cover go";
    // RunUntil has returned after the whole frame, so this is the state at its end, while the
    // journal line above tells what held during the callback.
    EXPECT_FALSE(s.logo->activeSelf());
    EXPECT_FALSE(s.transition->StartFrezzObject) << "the cover is gone at the end of that frame";
    EXPECT_FALSE(s.Cover());
    EXPECT_TRUE(s.animator->IsInState("Open"));
    EXPECT_TRUE(s.transition->IsTransition());

    s.RunToEnd();
    EXPECT_FALSE(s.transition->IsTransition());
    EXPECT_TRUE(s.InputFree());
    EXPECT_EQ(s.flow->journal.size(), 1u);
}

TEST(Transition, LockKeepsTheButtonsFromBeingPressedUntilTheOpenEnds) {
    TransitionScene s(false);
    s.f.host.Step();
    EXPECT_TRUE(s.InputFree());
    s.transition->TransitionShowLevel(Callback(s.flow, "Swap"));
    // Read after InputFree, whose own tap has already been counted.
    const int before = s.presses;
    s.f.Tap({540, 960});
    EXPECT_EQ(s.presses, before) << "the lock lies over the button";
    s.RunToEnd();
    EXPECT_TRUE(s.InputFree());
}

TEST(Transition, AnAbsentActionStillClosesAndOpens) {
    TransitionScene s(false);
    s.f.host.Step();
    s.transition->TransitionShowLevel(Callback());
    // The empty callback is not queued, so the centre has nothing to run, yet the open still has
    // to follow the close.
    EXPECT_EQ(s.transition->eventCenterAnimation->Count(), 0u);
    EXPECT_TRUE(s.transition->IsTransition());
    ASSERT_TRUE(s.f.host.RunUntil([&] { return s.animator->IsInState("Open"); }, 2)) << "closed, then opening";
    s.RunToEnd();
    EXPECT_TRUE(s.flow->journal.empty());
    EXPECT_FALSE(s.transition->IsTransition());
    EXPECT_TRUE(s.InputFree());
}

TEST(Transition, IsTransitionFromTheRequestUntilTheOpenHasEnded) {
    for (bool startApp : {true, false}) {
        // A fresh scene for each kind of start, as the animator must not have entered a state
        // before the request.
        TransitionScene s(startApp);
        s.f.host.Step();
        if (!startApp) {
            EXPECT_FALSE(s.transition->IsTransition());
            s.transition->TransitionShowLevel(Callback(s.flow, "Swap"));
        }
        int frames = 0;
        bool sawDelay = false, sawClose = false, sawOpen = false;
        // The bound of 600 frames keeps a transition that never ends from hanging the test; the
        // check after the loop then fails instead.
        while (!s.Ended() && frames < 600) {
            EXPECT_TRUE(s.transition->IsTransition()) << startApp << ", frame " << frames;
            // The animator's state name is empty until the first state is entered. After the first
            // step only the start of the app is still in that phase, waiting out its delay; an
            // ordinary request is already in "Close" here.
            sawDelay |= s.animator->currentState().empty();
            sawClose |= s.animator->IsInState("Close");
            sawOpen |= s.animator->IsInState("Open");
            s.f.host.Step();
            ++frames;
        }
        EXPECT_EQ(sawDelay, startApp) << "the start delay counts as part of the transition";
        EXPECT_TRUE(sawClose && sawOpen) << startApp;
        // The loop stops after the very frame in which the open finished, so a flag cleared one
        // frame late would be caught here.
        EXPECT_FALSE(s.transition->IsTransition()) << startApp << ": false in the frame the open ends";
        s.f.host.Step(10);
        EXPECT_FALSE(s.transition->IsTransition()) << startApp;
    }
}

TEST(Transition, ActionsGatheredBeforeOneCentreRunInOrderOnce) {
    TransitionScene s(false);
    s.f.host.Step();
    s.transition->TransitionShowLevel(Callback(s.flow, "First"));
    // The second request has to come before the 0.5 s close ends, or it would miss this centre.
    s.f.host.Step(3);
    s.transition->TransitionShowLevel(Callback(s.flow, "Second"));  // a request while one runs joins it
    s.RunToEnd();
    EXPECT_EQ(s.flow->journal, (std::vector<std::string>{"First", "Second"}));

    // A request without an action shows whether anything was left over: a list that was not
    // emptied would run First and Second again and make four entries.
    s.transition->TransitionShowLevel(Callback());
    s.RunToEnd();
    EXPECT_EQ(s.flow->journal.size(), 2u) << "the next transition starts with no actions";
    s.transition->TransitionShowLevel(Callback(s.flow, "Third"));
    s.RunToEnd();
    EXPECT_EQ(s.flow->journal, (std::vector<std::string>{"First", "Second", "Third"}));
}

// The same wiring read from JSON, which ties the property names and references to the fields. The
// states are called "Cover" and "Uncover" here, so the curtain must go by its two name fields and
// not by fixed names.
TEST(Transition, RunsAsTheDesignerWiresIt) {
    // Declared before the host, so the files are there when the scene loads and the root outlives
    // the host.
    test::TempAssetRoot assets;
    assets.Write("templates/start_cover.json", R"({"name": "StartCover"})");
    assets.Write("animators/transition.json", R"({"states": [
      {"name": "Cover", "length": 0.5, "events": [{"time": 0.5, "call": "EventEndClose"}]},
      {"name": "Uncover", "length": 0.5, "events": [{"time": 0.5, "call": "EventEndOpen"}]}]})");
    HeadlessHost host;
    SceneObject* root = test::PlaceFromJson(host.scene(), R"({
      "name": "Screens",
      "children": [
        {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "OnTouchCamera"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Logo", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
          {"name": "Lock", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}]},
        {"name": "Curtain", "components": [
          {"type": "Animator", "controller": "animators/transition.json"},
          {"type": "TransitionAnimator", "NameAnimClose": "Cover", "NameAnimOpen": "Uncover"}]},
        {"name": "Transition", "components": [
          {"type": "Transition", "TouchCamera": {"ref": "Main Camera", "component": "OnTouchCamera"},
           "TimeStartAppDelay": 0.5, "TimeStartAppDelay_iOS_12": 0.7,
           "transitionAnimator": {"ref": "Curtain", "component": "TransitionAnimator"},
           "ImageLock": {"ref": "Canvas/Lock", "component": "Image"}, "LogoImages": [{"ref": "Canvas/Logo"}],
           "StartFrezzPrefab": {"template": "templates/start_cover.json"}}]}]
    })");
    ASSERT_TRUE(root);
    auto* transition = root->Find("Transition")->GetComponent<Transition>();
    SceneObject* logo = root->Find("Canvas/Logo");
    EXPECT_EQ(transition->TimeStartAppDelay_iOS_12, 0.7f);
    host.Step();
    // This scene has no UIManager, so the test makes the request that the controller makes
    // elsewhere.
    transition->TransitionStartApp(Callback());
    EXPECT_TRUE(logo->activeSelf());
    EXPECT_TRUE(root->Find("Canvas/Lock")->GetComponent<Image>()->raycastTarget);
    EXPECT_FALSE(root->Find("Main Camera")->GetComponent<OnTouchCamera>()->enabled());
    ASSERT_TRUE(host.scene().Find("StartCover"));
    Animator* animator = root->Find("Curtain")->GetComponent<Animator>();
    // 0.45 s lies between the default delay of 0.3 s and the 0.5 s set above, so if the property
    // were ignored, the close would already be running here.
    host.RunFor(0.45);
    EXPECT_EQ(animator->currentState(), "") << "the designer's delay of 0.5 s";
    // The delay, close and open take 0.5 s each, 1.5 s in all, so 3 s is ample.
    ASSERT_TRUE(host.RunUntil([&] { return !transition->IsTransition(); }, 3));
    EXPECT_TRUE(animator->IsInState("Uncover"));
    EXPECT_FALSE(logo->activeSelf());
    EXPECT_FALSE(host.scene().Find("StartCover"));
    EXPECT_TRUE(root->Find("Main Camera")->GetComponent<OnTouchCamera>()->enabled());
}

}  // namespace
}  // namespace grove
