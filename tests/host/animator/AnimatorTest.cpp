// The animator through the headless host: events called once at their moment (and once a loop),
// tracks on the transform and on components' channels reaching their end values, Play's restart
// rules, an event that plays the next state, hidden objects standing still, and controllers
// written as data.
#include <gtest/gtest.h>

#include "host/animator/Animatable.h"
#include "host/animator/Animator.h"
#include "host/data/Assets.h"
#include "host/render/MeshRenderer.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Log.h"
#include "host/runtime/Time.h"
#include "host/scene/Scene.h"
#include "support/JsonFixture.h"
#include "support/TempAssetRoot.h"

namespace grove {
namespace {

// Records the operations that events call on it, with the animator's clip time at the call.
class EventSink : public Component {
public:
    // Kept in the order of arrival; the time is 0 when no animator is set.
    std::vector<std::pair<std::string, float>> calls;
    Ref<Animator> animator;
    std::string playOnEnd;  // state to play when "EndClose" arrives

    bool Call(std::string_view op) override {
        if (op != "Ping" && op != "EndClose" && op != "EndOpen") return false;
        // Recorded before any Play below, since Play sets the clip time back to 0 at once and the
        // entry would otherwise carry the new state's time.
        calls.emplace_back(std::string(op), animator ? animator->time() : 0.0f);
        // This calls Play from inside the animator's own event call, while later events of the old
        // state may still be waiting.
        if (op == "EndClose" && !playOnEnd.empty()) animator->Play(playOnEnd);
        return true;
    }
    int Count(std::string_view op) const {
        int n = 0;
        for (auto& c : calls) n += c.first == op;
        return n;
    }
};

// An interface picture's colour, as the gui's image offers it to animations.
class Tint : public Component, public Animatable {
public:
    ColorRGBA color = ColorRGBA::White();
    // The result tells the caller whether the channel exists here; an unknown name changes
    // nothing.
    bool SetAnimatedFloat(std::string_view channel, float value) override {
        float* f = Channel(channel);
        if (f) *f = value;
        return f != nullptr;
    }
    bool GetAnimatedFloat(std::string_view channel, float& value) const override {
        // The cast lets reading share the lookup with writing. Channel only hands out an address,
        // and nothing is written through it here.
        float* f = const_cast<Tint*>(this)->Channel(channel);
        if (f) value = *f;
        return f != nullptr;
    }

private:
    float* Channel(std::string_view channel) {
        // The component index runs from 0 to 3 for r, g, b and a; any other result becomes null,
        // which the two methods above turn into false.
        switch (AnimatableChannel::ColorComponent(channel, "color")) {
            case 0: return &color.r;
            case 1: return &color.g;
            case 2: return &color.b;
            case 3: return &color.a;
            default: return nullptr;
        }
    }
};

// Makes a clip with events and no tracks. The length is given separately, so a clip can run on
// after its last event, such as one at 0.05 in a clip of 1 second.
AnimationClip Events(std::initializer_list<std::pair<float, const char*>> events, float length, bool loop = false) {
    AnimationClip clip;
    for (auto& [t, name] : events) clip.events.push_back({t, name});
    clip.SetLength(length);
    clip.loop = loop;
    return clip;
}

// Both components live in the host's scene, so a Rig must not be used after its host is gone.
struct Rig {
    Animator* animator;
    EventSink* sink;
};

Rig MakeRig(HeadlessHost& host, std::shared_ptr<AnimatorController> controller, const char* name = "Animated") {
    SceneObject* o = host.scene().CreateObject(name);
    auto* a = o->AddComponent<Animator>();
    // The controller is handed over in memory; the path is only a label, and no such file is
    // written.
    a->controller = AssetRef<AnimatorController>(std::move(controller), "test/controller.json");
    auto* sink = o->AddComponent<EventSink>();
    sink->animator = a;
    return {a, sink};
}

TEST(Animator, EventIsCalledOnceAtItsMoment) {
    HeadlessHost host(1.0f / 60);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Once", Events({{0, "Ping"}, {0.5f, "Ping"}, {1.0f, "EndClose"}}, 1.0f));
    c->AddState("Loop", Events({{0.25f, "Ping"}}, 0.5f, /*loop=*/true));
    auto [animator, sink] = MakeRig(host, c);

    animator->Play("Once");
    // Play only selects the state. Even the event at time 0 waits for the next step.
    EXPECT_TRUE(sink->calls.empty()) << "nothing before the next frame";
    host.RunFor(2);
    ASSERT_EQ(sink->calls.size(), 3u);
    EXPECT_EQ(sink->calls[0].first, "Ping");
    // The clip time at this call may already be a whole frame, so the small margin keeps an exact
    // match with delta from failing.
    EXPECT_LT(sink->calls[0].second, host.delta() + 1e-6f) << "the event at 0 comes with the first frame";
    EXPECT_GE(sink->calls[1].second, 0.5f);
    EXPECT_LT(sink->calls[1].second, 0.5f + host.delta()) << "in the frame that passes its moment";
    // Sixty additions of 1/60 need not sum to exactly 1, so the exact comparison holds only if the
    // time is clamped to the clip's length before the end event is called.
    EXPECT_EQ(sink->calls[2], (std::pair<std::string, float>{"EndClose", 1.0f})) << "the end event at the exact end";
    EXPECT_TRUE(animator->isFinished());
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);

    sink->calls.clear();
    animator->Play("Loop");
    // 1.6 seconds are 3.2 loops of 0.5: the fourth Ping would come at 1.75. The normalized time
    // keeps counting across loops, so it ends near 3.2 and not 0.2.
    host.RunFor(1.6);  // loops at 0.25, 0.75, 1.25
    EXPECT_EQ(sink->Count("Ping"), 3);
    EXPECT_GT(animator->normalizedTime(), 3);
    EXPECT_FALSE(animator->isFinished());
}

TEST(Animator, TracksReachTheirEndValuesOnTransformAndChannels) {
    // Fourteen frames reach 0.98 and the fifteenth 1.05, so the exact end values below need the
    // last frame to be sampled at the clip's end.
    HeadlessHost host(0.07f);  // frames that do not divide the clip's length
    SceneObject* root = host.scene().CreateObject("Seed");
    SceneObject* visual = host.scene().CreateObject("Visual", root);
    visual->transform().SetLocalEulerAngles({30, 0, 0});
    auto* renderer = visual->AddComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>("Dissolve");
    // The _Range track runs from this 1 down to 0, so a write that went through to the shared
    // material would show in the check on it below.
    shared->SetFloat("_Range", 1);
    renderer->sharedMaterial = MaterialRef(shared, "materials/seed.json");
    auto* tint = root->AddComponent<Tint>();

    AnimationClip clip;
    // An empty path means the animator's own object, and other paths lead to its children. The
    // color.a curve ends at 0.5 while the others end at 1, so that track also has to hold its last
    // value until the clip is over.
    clip.tracks = {{"", "localPosition.y", Curve::Linear(0, 0, 1, 5)},
                   {"Visual", "localEulerAngles.z", Curve::Linear(0, 0, 1, 90)},
                   {"Visual", "localScale.x", Curve::Linear(0, 1, 1, 2)},
                   {"Visual", "material._Range", Curve::Linear(0, 1, 1, 0)},
                   {"Visual", "material._Color.g", Curve::Linear(0, 1, 1, 0.5f)},
                   {"", "color.a", Curve::Linear(0, 1, 0.5f, 0)}};
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Player_end", clip);
    auto* animator = root->AddComponent<Animator>();
    animator->controller.ptr = c;
    animator->Play("Player_end");
    // Three frames are 0.21 seconds, which puts y near 1.05, strictly between the curve's ends.
    host.Step(3);
    EXPECT_GT(root->transform().localPosition().y, 0);
    EXPECT_LT(root->transform().localPosition().y, 5);
    host.RunFor(1.5);

    EXPECT_FLOAT_EQ(root->transform().localPosition().y, 5);
    Vec3 angles = visual->transform().localEulerAngles();
    EXPECT_NEAR(angles.x, 30, 1e-3f) << "axes without a track keep their values";
    EXPECT_NEAR(angles.z, 90, 1e-3f);
    EXPECT_FLOAT_EQ(visual->transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(visual->transform().localScale().y, 1);
    EXPECT_FLOAT_EQ(renderer->GetFloat("_Range"), 0);
    EXPECT_FLOAT_EQ(renderer->GetColor("_Color").g, 0.5f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Range"), 1) << "the animation works on the object's own material";
    EXPECT_FLOAT_EQ(tint->color.a, 0);

    // A finished state leaves its properties to others.
    root->transform().SetLocalPosition({0, -3, 0});
    // An animator that went on writing after the end would put y back to 5 in this step.
    host.Step();
    EXPECT_FLOAT_EQ(root->transform().localPosition().y, -3);
}

TEST(Animator, PlayOfAnotherStateRestartsAndTheRunningOneRunsOn) {
    HeadlessHost host(0.1f);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("A", Events({{0.05f, "Ping"}}, 1));
    c->AddState("B", Events({}, 1));
    auto [animator, sink] = MakeRig(host, c);
    animator->Play("A");
    host.Step(5);
    EXPECT_NEAR(animator->time(), 0.5f, 1e-5f);
    // Asking for the state that is already running changes nothing: the next step gives 0.6, where
    // a restart would give 0.1.
    animator->Play("A");
    host.Step();
    EXPECT_NEAR(animator->time(), 0.6f, 1e-5f) << "the running state runs on";
    // The switch takes effect inside Play, so state and time are checked before any step.
    animator->Play("B");
    EXPECT_TRUE(animator->IsInState("B"));
    EXPECT_FLOAT_EQ(animator->time(), 0);
    host.Step(2);
    animator->Play("A");
    host.Step();
    EXPECT_NEAR(animator->time(), 0.1f, 1e-5f) << "back to A: from its start";
    // One Ping came from the first run and one from the return to A; the repeated Play at 0.5
    // added none.
    EXPECT_EQ(sink->Count("Ping"), 2) << "its events come again";
    // A stands at 0.1 of its 1 second here, so another second takes it past the end.
    host.RunFor(1);
    ASSERT_TRUE(animator->isFinished());
    animator->Play("A");
    host.Step();
    EXPECT_NEAR(animator->time(), 0.1f, 1e-5f) << "a finished state starts again";
    // A is running at 0.1 at this point, so a given start point moves even the running state. The
    // clip is 1 second long, so this value does not tell seconds from a fraction of the length.
    animator->Play("A", 0.5f);
    EXPECT_NEAR(animator->time(), 0.5f, 1e-5f) << "at a set point";

    Log::StartCapture();
    // An unknown name leaves the current state in place, and the second request for it adds no log
    // line.
    animator->Play("Missing");
    animator->Play("Missing");
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u) << "reported once";
    EXPECT_NE(lines[0].text.find("Missing"), std::string::npos);
    EXPECT_TRUE(animator->IsInState("A"));
}

TEST(Animator, EventThatPlaysTheNextStateEndsTheOldOne) {
    // The screen transition's pattern: the close animation's end event plays the open animation.
    HeadlessHost host(0.1f);
    auto c = std::make_shared<AnimatorController>();
    // Both events share the moment 0.3 and are called in list order. EndClose comes first and
    // starts Open, so the Ping behind it must never arrive.
    c->AddState("Close", Events({{0.3f, "EndClose"}, {0.3f, "Ping"}}, 0.3f));
    c->AddState("Open", Events({{0.3f, "EndOpen"}}, 0.3f));
    auto [animator, sink] = MakeRig(host, c);
    sink->playOnEnd = "Open";
    animator->Play("Close");
    // One second covers both clips of 0.3, so Open has ended as well; a finished state still
    // counts as the current one.
    host.RunFor(1);
    std::vector<std::string> order;
    for (auto& call : sink->calls) order.push_back(call.first);
    EXPECT_EQ(order, (std::vector<std::string>{"EndClose", "EndOpen"})) << "the old state's later events are dropped";
    EXPECT_TRUE(animator->IsInState("Open"));
}

TEST(Animator, HiddenObjectsAnimatorStandsStill) {
    HeadlessHost host(0.1f);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("A", Events({{0.5f, "Ping"}}, 1));
    auto [animator, sink] = MakeRig(host, c);
    animator->Play("A");
    host.Step(3);
    animator->gameObject().SetActive(false);
    // These ten frames would carry the clip from 0.3 to its end, past the event at 0.5, if hidden
    // objects still advanced.
    host.Step(10);
    EXPECT_NEAR(animator->time(), 0.3f, 1e-5f);
    EXPECT_EQ(sink->Count("Ping"), 0);
    animator->gameObject().SetActive(true);
    // Time resumes from 0.3 without catching up on the hidden second, and the three frames to 0.6
    // pass the event at 0.5.
    host.Step(3);
    EXPECT_NEAR(animator->time(), 0.6f, 1e-5f) << "and runs on when shown";
    EXPECT_EQ(sink->Count("Ping"), 1);
}

TEST(AnimatorData, ControllerFileDrivesAnObjectFromItsDefaultState) {
    test::TempAssetRoot root;
    // Spin gives no length, so its last key and event at 1 mark the end. Stop has no tracks to
    // take a length from and writes its own.
    root.Write("animations/fan.json", R"({"defaultState": "Spin", "states": [
        {"name": "Spin", "loop": true,
         "tracks": [{"path": "Blades", "property": "localEulerAngles.z", "curve": {"linear": [0, 0, 1, 360]}}],
         "events": [{"time": 1, "call": "Ping"}]},
        {"name": "Stop", "speed": 2, "length": 0.5, "tracks": []}]})");
    HeadlessHost host(0.05f);
    SceneObject* fan = test::PlaceFromJson(host.scene(), R"({"name": "Fan",
        "components": [{"type": "Animator", "controller": "animations/fan.json"}],
        "children": [{"name": "Blades"}]})");
    ASSERT_NE(fan, nullptr);
    auto* animator = fan->GetComponent<Animator>();
    // The sink is added after the object was placed and is still found when the event comes.
    auto* sink = fan->AddComponent<EventSink>();
    sink->animator = animator;
    // Nobody calls Play here: the default state starts by itself, and 5 frames of 0.05 turn the
    // blades by 360 * 0.25 = 90 degrees.
    host.Step(5);
    EXPECT_TRUE(animator->IsInState("Spin"));
    EXPECT_NEAR(fan->Find("Blades")->transform().localEulerAngles().z, 90, 1e-2f);
    // The total is now 1.25 seconds, so the event on the loop's seam at 1 must have come once,
    // neither skipped nor doubled by the wrap.
    host.RunFor(1);
    EXPECT_EQ(sink->Count("Ping"), 1);
    animator->Play("Stop");
    host.Step(5);
    EXPECT_TRUE(animator->isFinished()) << "0.25 s at speed 2 covers its 0.5 s";
}

TEST(AnimatorData, BadControllersAreRefusedWithThePlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each expected text is only a part of the message, mostly the place as a path into the JSON
    // with indices from 0. The misspelt 'localPositon.x' and the key 'loops' are themselves the
    // faults under test, so they must stay as written.
    const Case cases[] = {
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name: a second state named 'A'"},
        {R"({"defaultState": "B", "states": [{"name": "A"}]})", "/defaultState: no state named 'B'"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "localPositon.x", "curve": []}]}]})", "/states/0/tracks/0/property"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "curve": []}]}]})", "/states/0/tracks/0/property"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "color.a"}]}]})", "a track needs a curve"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "color.a", "curve": 5}]}]})", "/states/0/tracks/0/curve"},
        {R"({"states": [{"name": "A", "events": [{"time": -1, "call": "X"}]}]})", "/states/0/events/0/time"},
        {R"({"states": [{"name": "A", "events": [{"time": 1, "call": ""}]}]})", "/states/0/events/0/call"},
        {R"({"states": [{"name": "A", "length": 0.5, "events": [{"time": 1, "call": "X"}]}]})", "/states/0/length"},
        {R"({"states": [{"name": "A", "speed": -1}]})", "/states/0/speed"},
        {R"({"states": [{"name": "A", "loops": true}]})", "/states/0/loops: unknown key"},
        {R"({"states": [{"speed": 1}]})", "/states/0: a state needs a name"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A refusal returns null and fills in the error; no half-read controller comes back.
        EXPECT_EQ(AnimatorController::Parse(c.text, error), nullptr) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(AnimatorData, TracksWithNoTargetAreReportedAndSkipped) {
    HeadlessHost host(0.1f);
    AnimationClip clip;
    // The first track names a child that does not exist, and the second a channel that neither
    // Animator nor EventSink offers. Only the third has a target.
    clip.tracks = {{"Missing", "localScale.x", Curve::Linear(0, 1, 1, 2)},
                   {"", "color.a", Curve::Linear(0, 1, 1, 0)},
                   {"", "localScale.y", Curve::Linear(0, 1, 1, 3)}};
    auto c = std::make_shared<AnimatorController>();
    c->AddState("A", clip);
    auto [animator, sink] = MakeRig(host, c);
    Log::StartCapture();
    animator->Play("A");
    // The capture ends before any step, so both reports must come from Play itself, in the order
    // of the tracks.
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("'Missing'"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find("color.a"), std::string::npos) << lines[1].text;
    host.RunFor(1.5);
    EXPECT_FLOAT_EQ(animator->transform().localScale().y, 3) << "the other tracks play";
}

}  // namespace
}  // namespace grove
