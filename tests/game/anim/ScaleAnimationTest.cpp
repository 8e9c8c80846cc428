// Scale curves through the headless host at four frames a second: the first value shown at once,
// the last key's value at the end, bad curve numbers, callbacks replaced and chained.
#include <gtest/gtest.h>

#include "anim/ScaleAnimation.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/PhysicsWorld.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Log.h"
#include "host/scene/Scene.h"

namespace grove {
namespace {

// Compared with the whole logged text, so the two must match character for character.
constexpr const char* kBadNumber = "Неправильный номер анимации";

// A box that notes each time it is switched on, to see the companions' pokes and their order.
struct NotingBox : BoxCollider {
    std::vector<std::string>* notes = nullptr;
    std::string name;
    void OnEnable() override {
        BoxCollider::OnEnable();
        // The pointer stays null until a test has set the box up, so a switch-on before that goes
        // unrecorded.
        if (notes) notes->push_back(name);
    }
};

struct ScaleTest : ::testing::Test {
    HeadlessHost host{0.25f};
    SceneObject* obj = host.scene().CreateObject("Grower");
    ScaleAnimation* scale = obj->AddComponent<ScaleAnimation>();
    std::vector<std::string> ends;
    void SetUp() override {
        // At 0.25 s a frame, curve 0 goes from 1 to 2 in four frames and curve 1 from 3 to 1 in
        // two. Curve 2 has a single key and so no length. Valid numbers are 0 to 2.
        scale->Animations = {Curve::Linear(0, 1, 1, 2), Curve::Linear(0, 3, 0.5f, 1), Curve({{0, 0.5f, 0, 0}})};
    }
    Callback Note(std::string name) {
        // The name is captured by copy because the callback runs frames later, when the parameter
        // is gone.
        return Callback([this, name] { ends.push_back(name); });
    }
    float Shown(const SceneObject* o = nullptr) const {
        Vec3 s = (o ? o : obj)->transform().localScale();
        EXPECT_TRUE(s.x == s.y && s.y == s.z) << "uniform";
        return s.x;
    }
};

TEST_F(ScaleTest, FollowsTheCurveFromTimeZeroAtOnceToItsLastKey) {
    scale->Play(0, Note("end"));
    // Checked before a frame has run: Play itself writes the value at time 0.
    EXPECT_FLOAT_EQ(Shown(), 1);
    EXPECT_TRUE(scale->IsPlay());
    for (float v : {1.25f, 1.5f, 1.75f}) {
        host.Step();
        EXPECT_NEAR(Shown(), v, 1e-5f);
        EXPECT_TRUE(ends.empty());
    }
    host.Step();
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(ends, (std::vector<std::string>{"end"}));
    EXPECT_FALSE(scale->IsPlay());
}

TEST_F(ScaleTest, ACurveWithOneKeyShowsItAtOnceAndEndsInTheNextFrame) {
    scale->Play(2, Note("end"));
    EXPECT_EQ(Shown(), 0.5f);
    // Even a curve with no length does not end inside Play; its callback waits for the next frame.
    EXPECT_TRUE(ends.empty());
    host.Step();
    EXPECT_EQ(Shown(), 0.5f);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(ScaleTest, AFrameLongerThanTheCurveShowsTheLastKeyAndEnds) {
    scale->Animations[1] = Curve::Linear(0, 3, 0.2f, 1);
    scale->Play(1, Note("end"));
    EXPECT_EQ(Shown(), 3);
    host.Step();
    // The value is held at the last key: carrying the line on to 0.25 s would give 3 - 2 * 1.25 =
    // 0.5.
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(ScaleTest, AnOutOfRangeNumberLogsOneLineAndChangesNothing) {
    scale->Play(0, Note("running"));
    host.Step();
    // One below the range, the first number past it, and one far beyond. No frame runs inside the
    // loop, so the scale must stay at the 1.25 reached before it.
    for (int bad : {-1, 3, 100}) {
        SCOPED_TRACE(bad);
        Log::StartCapture();
        scale->Play(bad, Note("never"));
        auto lines = Log::StopCapture();
        // An ASSERT, because the next lines index into the captured list.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, Log::Level::Error);
        EXPECT_EQ(lines[0].text, kBadNumber);
        EXPECT_NEAR(Shown(), 1.25f, 1e-5f);
        EXPECT_TRUE(scale->IsPlay());
    }
    // With the one frame before the loop this makes four, so the refused calls neither restarted
    // nor delayed the curve.
    host.Step(3);
    EXPECT_EQ(Shown(), 2) << "the running curve went on";
    EXPECT_EQ(ends, (std::vector<std::string>{"running"}));
}

TEST_F(ScaleTest, PlayOnCreateWithNoCurvesLogsTheLineAndPlaysNothing) {
    SceneObject* o = host.scene().CreateObject("Empty");
    auto* s = o->AddComponent<ScaleAnimation>();
    // Starting by itself asks for curve 0, which an empty list does not have. One line in three
    // frames shows that it is tried once, not in each frame.
    s->PlayOnCreate_0 = true;
    Log::StartCapture();
    host.Step(3);
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, kBadNumber);
    EXPECT_FALSE(s->IsPlay());
    EXPECT_EQ(Shown(o), 1);
}

TEST_F(ScaleTest, ANewPlayReplacesTheCallbacksAndStartsItsCurveFromTimeZero) {
    scale->Play(0, Note("first"));
    host.Step(2);
    scale->Play(0);
    EXPECT_EQ(Shown(), 1) << "restarted from its own time 0";
    host.Step(4);
    EXPECT_TRUE(ends.empty()) << "the earlier callback never runs";

    scale->Play(0, Note("stopped"));
    host.Step(2);
    scale->Stop();
    host.Step(4);
    // Stop leaves the scale where it was: two frames into curve 0 is 1.5.
    EXPECT_NEAR(Shown(), 1.5f, 1e-5f);
    EXPECT_TRUE(ends.empty());
    scale->Play(1, Note("other"));
    EXPECT_EQ(Shown(), 3) << "the other curve from its time 0, not from where the first stopped";
    host.Step(2);
    EXPECT_EQ(ends, (std::vector<std::string>{"other"}));
}

TEST_F(ScaleTest, AnEndCallbackCanChainTheNextCurve) {
    scale->Play(1, Callback([this] {
        // Playback must be marked as over before the callback runs; clearing it afterwards would
        // cancel the Play made inside.
        EXPECT_FALSE(scale->IsPlay());
        scale->Play(0, Note("second"));
    }));
    host.Step(2);
    EXPECT_TRUE(scale->IsPlay());
    // 1 is both the last key of curve 1 and the first of curve 0, so it is IsPlay above that shows
    // the chained curve has begun.
    EXPECT_EQ(Shown(), 1);
    host.Step(4);
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(ends, (std::vector<std::string>{"second"}));
}

TEST_F(ScaleTest, ScalesTheChosenObjectOrItsOwnAndGoesIdleWhenItIsDestroyed) {
    SceneObject* other = host.scene().CreateObject("Other");
    scale->ObjectToAnimation = other;
    scale->TestNumberAnimation = 1;
    // PlayTest is called by its name and plays the curve chosen by TestNumberAnimation.
    EXPECT_TRUE(scale->Call("PlayTest"));
    EXPECT_EQ(Shown(other), 3);
    EXPECT_EQ(Shown(), 1);
    scale->Play(0, Note("end"));
    host.Step();
    host.scene().Destroy(other);
    host.Step(5);
    // Losing the object ends playback without the end callback, unlike a RotateOneAnimation turn,
    // which still runs its own.
    EXPECT_FALSE(scale->IsPlay());
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(Shown(), 1);

    scale->Play(1);
    EXPECT_EQ(Shown(), 3) << "its chosen object is gone: its own object";
}

TEST_F(ScaleTest, ListedCollidersAreRebuiltAfterEveryStepAtTheNewSize) {
    std::vector<std::string> pokes;
    auto addBox = [&](const char* name, Vec3 at) {
        SceneObject* o = host.scene().CreateObject(name);
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<NotingBox>();
        box->size = {1, 1, 1};
        box->notes = &pokes;
        box->name = name;
        return o;
    };
    SceneObject* grown = addBox("Grown", {0, 0, 0});
    SceneObject* second = addBox("Second", {5, 0, 0});
    SceneObject* off = addBox("Off", {10, 0, 0});
    off->GetComponent<NotingBox>()->SetEnabled(false);
    // Has no collider at all, so its companion must cope with finding nothing to rebuild.
    SceneObject* bare = host.scene().CreateObject("Bare");
    scale->ObjectToAnimation = grown;
    // Second goes before Grown although it was created later, so the expected order can only come
    // from the list.
    for (SceneObject* o : {second, grown, off, bare})
        scale->PhysicOnAnimation.emplace_back(o->AddComponent<UpdatePhysicOnAnimation>());
    scale->Play(0);
    EXPECT_EQ(pokes, (std::vector<std::string>{"Second", "Grown"})) << "in list order; an off collider stays off";

    auto topOf = [&](Vec3 x) {
        RaycastHit hit;
        EXPECT_TRUE(PhysicsWorld::Of(&host.scene())->Raycast(x + Vec3{0, 10, 0}, {0, -1, 0}, 20, hit));
        // The ray starts 10 above the given point and goes straight down, so 10 minus the distance
        // is the height it hit.
        return 10 - hit.distance;
    };
    for (float v : {1.25f, 1.5f, 1.75f, 2.0f}) {
        // Emptied before each frame, so the count of 2 means one rebuild for each of the two
        // enabled boxes in that frame.
        pokes.clear();
        host.Step();
        EXPECT_EQ(pokes.size(), 2u);
        // The unit box is centred on its object, so its top is at half the scale: 0.625 at 1.25. A
        // collider left at the previous size would give 0.5.
        EXPECT_NEAR(topOf({0, 0, 0}), 0.5f * v, 1e-4f) << "the box's top at the scale just shown";
    }
    RaycastHit hit;
    EXPECT_FALSE(PhysicsWorld::Of(&host.scene())->Raycast({10, 10, 0}, {0, -1, 0}, 20, hit));
}

}  // namespace
}  // namespace grove
