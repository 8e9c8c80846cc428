// The rotation family through the headless host at four frames a second: pass clocks (round,
// ping-pong, time and speed, zero length), the one-shot turn's end, per-axis curves, and how the
// host's three-angle read-back (Ry * Rx * Rz, [0, 360)) shapes what the blends start from.
#include <gtest/gtest.h>

#include "anim/RotateOneAnimation.h"
#include "anim/RotateRepeatAnimation.h"
#include "anim/RotateRepeatCurveAnimation.h"
#include "host/runtime/HeadlessHost.h"
#include "host/scene/Scene.h"

namespace grove {
namespace {

// Same orientation as the three angles, whatever triple the host would read back.
void ExpectFacing(const SceneObject* o, Vec3 angles, float eps = 1e-4f) {
    // One orientation can be written as several angle triples, and q and -q turn alike, so the
    // check compares where the three unit axes end up instead of comparing angles or quaternion
    // parts.
    Quat want = Quat::Euler(angles);
    Quat got = o->transform().rotation();
    for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
        Vec3 a = got * axis, b = want * axis;
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
}

// Compares number by number in degrees with no wrap-around, so 0 against 360 fails here although
// ExpectFacing accepts it. Use this one where the read-back triple itself is under test.
void ExpectAngles(Vec3 got, Vec3 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

struct RotateTest : ::testing::Test {
    // Steps of 0.25 s are exact in binary, so four frames add up to exactly 1 and a one-second
    // pass ends on a whole frame. The host must be declared before obj, whose initializer uses it.
    HeadlessHost host{0.25f};
    SceneObject* obj = host.scene().CreateObject("Turner");
    // The rotation a root object holds after the angles are written once, bit for bit.
    Quat Written(Vec3 angles) {
        // The expected value goes through the same setter on a root object as a direct write
        // would, so tests can compare with EXPECT_EQ instead of a tolerance. The probe is
        // destroyed once its rotation is copied, so it does not stay in the scene.
        SceneObject* probe = host.scene().CreateObject("Probe");
        probe->transform().SetEulerAngles(angles);
        Quat q = probe->transform().rotation();
        host.scene().Destroy(probe);
        return q;
    }
};

TEST_F(RotateTest, RepeatDefaultsTurnOnceAboutXEverySecondAndStartOver) {
    auto* r = obj->AddComponent<RotateRepeatAnimation>();
    r->Play();
    // Zero frames run here, so the check that follows sees only what Play itself did.
    host.Step(0);
    ExpectFacing(obj, {0, 0, 0});  // starting shows nothing yet
    // The end of one pass and the start of the next leave no extra frame between them: frame 4
    // shows 360 and frame 5 is already at 90.
    const float expected[] = {90, 180, 270, 360, 90, 180, 270, 360, 90};
    for (float x : expected) {
        host.Step();
        SCOPED_TRACE(x);
        ExpectFacing(obj, {x, 0, 0});
    }
    EXPECT_TRUE(r->IsPlaying());
}

TEST_F(RotateTest, PinPongRunsThereAndBackAndEachEndIsWrittenExactly) {
    // A start whose plain blend at 1 misses the end by a rounding step.
    obj->transform().SetEulerAngles({13.7f, 0, 0});
    // Read back rather than taken from the literal, since 13.7 passes through a quaternion and may
    // return slightly changed, and the blend starts from the read-back value.
    const Vec3 start = obj->transform().eulerAngles();
    const Vec3 end{61.3f, 40, 0};
    auto* r = obj->AddComponent<RotateRepeatAnimation>();
    r->_SelectRoundOrPinPong = RotateRepeatAnimation::SelectRoundOrPinPong::PinPong;
    r->EndAngle = end;
    r->Play();
    const float steps[] = {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f};
    for (float s : steps) {
        host.Step();
        SCOPED_TRACE(s);
        ExpectFacing(obj, start + (end - start) * s);
        // Between the ends a tolerance is enough, but at 1 and 0 the rotation must equal a direct
        // write of that end. In floats, start + (end - start) * 1 need not give end, so a plain
        // blend is not enough.
        if (s == 1) {
            EXPECT_EQ(obj->transform().rotation(), Written(end));
        }
        if (s == 0) {
            EXPECT_EQ(obj->transform().rotation(), Written(start));
        }
    }
}

TEST_F(RotateTest, PassLengthByTimeOrSpeedAndZeroLengthPassesEndAtOnce) {
    using Mode = RotateOneAnimation::SelectTimeOrSpeed;
    // The expected frames are the turn's length divided by 0.25 s. In speed mode the length is the
    // straight-line distance between the triples over the speed: (30, 0, 40) is sqrt(900 + 1600) =
    // 50 degrees, at 50 per second 1 s, so 4 frames. A zero length still takes one frame.
    struct Case {
        const char* what;
        Mode mode;
        float timeOrSpeed;
        Vec3 end;
        int frames;
    } cases[] = {
        {"90 degrees at 45 per second: 2 s", Mode::Speed, 45, {90, 0, 0}, 8},
        {"distance in degree space: 50 at 50 per second", Mode::Speed, 50, {30, 0, 40}, 4},
        {"any value but 0 is speed", static_cast<Mode>(2), 45, {90, 0, 0}, 8},
        {"time mode ignores the angle", Mode::Time, 1.5f, {10, 0, 0}, 6},
        {"a frame longer than the turn", Mode::Time, 0.2f, {0, 70, 0}, 1},
        {"zero time", Mode::Time, 0, {0, 0, 45}, 1},
        {"zero speed", Mode::Speed, 0, {0, 0, 45}, 1},
        {"speed mode, already there", Mode::Speed, 45, {0, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case starts at zero angles, so the end triple alone gives the
        // distance.
        SceneObject* o = host.scene().CreateObject("One");
        auto* one = o->AddComponent<RotateOneAnimation>();
        one->_SelectTimeOrSpeed = c.mode;
        one->TimeOrSpeed = c.timeOrSpeed;
        one->EndAngle = c.end;
        int ended = 0, frames = 0;
        one->Play(Callback([&] { ++ended; }));
        // The cap keeps a turn whose callback does not come from hanging the test; frames would
        // then be 100 and the comparison below would fail.
        while (!ended && frames < 100) {
            host.Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        // Bit equality also rules out overshoot: 0.25 s into a turn of 0.2 s is a fraction of
        // 1.25, which without a clamp would show 87.5 instead of 70.
        EXPECT_EQ(o->transform().rotation(), Written(c.end));
        EXPECT_FALSE(one->IsPlaying());
    }
}

TEST_F(RotateTest, ZeroLengthRepeatsShowTheEndEachPassRunsTo) {
    using Style = RotateRepeatAnimation::SelectRoundOrPinPong;
    auto* r = obj->AddComponent<RotateRepeatAnimation>();
    r->TimeOrSpeed = 0;
    r->EndAngle = {0, 60, 0};
    r->Play();
    host.Step(3);
    ExpectFacing(obj, {0, 60, 0});

    // Play takes the current angles as the near end. Without this reset both ends would be 60 and
    // the ping-pong would have nothing to show.
    obj->transform().SetEulerAngles({0, 0, 0});
    r->_SelectRoundOrPinPong = Style::PinPong;
    r->Play();
    // A frame runs a single zero-length pass and then turns round, so the way out shows 60 in one
    // frame and the way back shows 0 in the next.
    for (float y : {60.0f, 0.0f, 60.0f, 0.0f}) {
        host.Step();
        ExpectFacing(obj, {0, y, 0});
    }
}

TEST_F(RotateTest, PlayHalfwayMakesTheAnglesReachedTheNewNearEnd) {
    auto* r = obj->AddComponent<RotateRepeatAnimation>();
    r->_SelectRoundOrPinPong = RotateRepeatAnimation::SelectRoundOrPinPong::PinPong;
    r->EndAngle = {80, 0, 0};
    r->Play();
    host.Step(2);
    ExpectFacing(obj, {40, 0, 0});
    // The new pass starts from 40 and still lasts 1 s, so a frame now covers (80 - 40) / 4 = 10
    // degrees instead of 20, and the way back turns round at 40, not at 0.
    r->Play();
    for (float x : {50.0f, 60.0f, 70.0f, 80.0f, 70.0f, 60.0f, 50.0f, 40.0f, 50.0f}) {
        host.Step();
        SCOPED_TRACE(x);
        ExpectFacing(obj, {x, 0, 0});
    }
}

TEST_F(RotateTest, OneTurnEndsThenCallbacksThenDestroysTheTurnedObject) {
    SceneObject* other = host.scene().CreateObject("Other");
    // The Ref can still be asked once the object is gone, when the raw pointer must no longer be
    // used.
    Ref<SceneObject> otherRef = other;
    auto* one = obj->AddComponent<RotateOneAnimation>();
    one->ObjectToAnimation = other;
    one->DestroyOnEnd = true;
    one->EndAngle = {0, 0, 90};
    std::vector<std::string> order;
    one->Play(Callback([&] {
        // The turn must already count as over when the callback runs, and the destruction must
        // come after it, so a callback can still use the turned object.
        order.push_back(one->IsPlaying() ? "playing" : "idle");
        order.push_back(otherRef && !otherRef->IsDestroyed() ? "other-alive" : "other-gone");
    }));
    host.Step(4);
    EXPECT_EQ(order, (std::vector<std::string>{"idle", "other-alive"}));
    EXPECT_FALSE(otherRef);
    ExpectFacing(obj, {0, 0, 0});
    EXPECT_FALSE(obj->IsDestroyed());
}

TEST_F(RotateTest, OneTurnRunsOutItsClockWhenItsObjectGoesAndStopRunsNothing) {
    SceneObject* other = host.scene().CreateObject("Other");
    auto* one = obj->AddComponent<RotateOneAnimation>();
    one->ObjectToAnimation = other;
    int ended = 0;
    one->Play(Callback([&] { ++ended; }));
    host.Step();
    host.scene().Destroy(other);
    // One frame ran before the target went and three follow, which completes the default length of
    // 1 s: losing the target does not stop the clock.
    host.Step(3);
    EXPECT_EQ(ended, 1) << "the end still runs, with nothing to destroy";

    // With the target cleared, the component turns its own object again.
    one->ObjectToAnimation = {};
    // Adding 10 instead of 1 tells this callback apart from the first: a late run after Stop would
    // make the count 11.
    one->Play(Callback([&] { ended += 10; }));
    host.Step(2);
    one->Stop();
    host.Step(4);
    EXPECT_EQ(ended, 1);
    ExpectFacing(obj, {180, 0, 0});  // half of the default turn of 360 about X
    one->Play();
    host.Step(4);
    EXPECT_EQ(ended, 1) << "Play without a callback dropped the stopped turn's";
}

TEST_F(RotateTest, CurveWithOnlyYLeavesXAndZAsTheyWere) {
    obj->transform().SetEulerAngles({30, 0, 20});
    auto* c = obj->AddComponent<RotateRepeatCurveAnimation>();
    c->Enable_Y = true;
    c->Curve_Y = Curve::Linear(0, 0, 1, 80);
    c->Play();
    // The curve rises by 80 in 1 s, so 20 a frame, and the fifth frame has wrapped round to 20. X
    // and Z hold because 30 about X is below 90, where the triple reads back as it was written.
    for (float y : {20.0f, 40.0f, 60.0f, 80.0f, 20.0f}) {
        host.Step();
        SCOPED_TRACE(y);
        ExpectAngles(obj->transform().eulerAngles(), {30, y, 20});
    }
}

// Both curves move 10 a frame. In Round, z passes take two frames (10, 20, 10, 20) while x needs
// four. In PinPong, z is back at 0 in frame 4, just as x reaches 40, and x is back at 0 in frame
// 8.
TEST_F(RotateTest, CurveAxesOfDifferentLengthsRepeatOnTheirOwnClocks) {
    using Style = RotateRepeatCurveAnimation::SelectRoundOrPinPong;
    struct Case {
        Style style;
        std::vector<Vec3> angles;  // after each frame: x from a 1 s curve, z from a 0.5 s curve
    } cases[] = {
        {Style::Round, {{10, 0, 10}, {20, 0, 20}, {30, 0, 10}, {40, 0, 20}, {10, 0, 10}, {20, 0, 20}}},
        {Style::PinPong, {{10, 0, 10}, {20, 0, 20}, {30, 0, 10}, {40, 0, 0}, {30, 0, 10}, {20, 0, 20}, {10, 0, 10},
                          {0, 0, 0}, {10, 0, 10}}},
    };
    for (const auto& k : cases) {
        SceneObject* o = host.scene().CreateObject("Curves");
        auto* c = o->AddComponent<RotateRepeatCurveAnimation>();
        c->_SelectRoundOrPinPong = k.style;
        c->Enable_X = true;
        c->Curve_X = Curve::Linear(0, 0, 1, 40);
        c->Enable_Z = true;
        c->Curve_Z = Curve::Linear(0, 0, 0.5f, 20);
        c->Play();
        for (std::size_t i = 0; i < k.angles.size(); ++i) {
            host.Step();
            SCOPED_TRACE(testing::Message() << int(k.style) << " frame " << i + 1);
            ExpectAngles(o->transform().eulerAngles(), k.angles[i]);
        }
    }
}

TEST_F(RotateTest, BlendsStartFromTheReadBackTriple) {
    // -30 about X reads back as 330, so a turn to 360 is 30 degrees forward, not 390.
    obj->transform().SetEulerAngles({-30, 0, 0});
    auto* one = obj->AddComponent<RotateOneAnimation>();
    one->Play();
    host.Step(2);
    // Half of the way from 330 to 360. A blend that started from -30 would stand at 165 here.
    ExpectFacing(obj, {345, 0, 0});

    // X past 90 reads back as (180 - x, y + 180, z + 180): an axis the curve leaves alone holds the
    // read-back value, and driving Y alone then gives another orientation than the one designed.
    SceneObject* tipped = host.scene().CreateObject("Tipped");
    tipped->transform().SetEulerAngles({120, 0, 0});
    ExpectAngles(tipped->transform().eulerAngles(), {60, 180, 180});
    auto* c = tipped->AddComponent<RotateRepeatCurveAnimation>();
    c->Enable_Y = true;
    c->Curve_Y = Curve::Constant(0, 1, 0);
    c->Play();
    host.Step();
    // Y went from the read-back 180 to 0 while X and Z kept 60 and 180. A designer thinking of the
    // object as (120, 0, 0) would expect a Y of 0 to change nothing.
    ExpectAngles(tipped->transform().eulerAngles(), {60, 0, 180});
}

TEST_F(RotateTest, AnXCurvePastNinetyNeedsItsOtherAxesWrittenToo) {
    // Alone, the X curve's 135 reads back as (45, 180, 180); the next frame writes 180 about X with
    // those 180s, which is no turn at all.
    auto* alone = obj->AddComponent<RotateRepeatCurveAnimation>();
    alone->Enable_X = true;
    alone->Curve_X = Curve::Linear(0, 0, 1, 180);
    alone->Play();
    host.Step(3);
    ExpectAngles(obj->transform().eulerAngles(), {45, 180, 180});
    host.Step();
    ExpectFacing(obj, {0, 0, 0});
    alone->Stop();

    // With Y and Z held by flat curves, all three angles are written and X turns the whole way.
    SceneObject* held = host.scene().CreateObject("Held");
    auto* c = held->AddComponent<RotateRepeatCurveAnimation>();
    c->Enable_X = c->Enable_Y = c->Enable_Z = true;
    c->Curve_X = Curve::Linear(0, 0, 1, 180);
    c->Curve_Y = Curve::Constant(0, 1, 0);
    c->Curve_Z = Curve::Constant(0, 1, 0);
    c->Play();
    // Checked by facing, since 135 about X would still read back as (45, 180, 180). Here that does
    // no harm: the next frame overwrites all three angles, so nothing read back is carried on.
    for (float x : {45.0f, 90.0f, 135.0f, 180.0f}) {
        host.Step();
        SCOPED_TRACE(x);
        ExpectFacing(held, {x, 0, 0});
    }
}

TEST_F(RotateTest, LocalAnglesAreRelativeToTheParentAndGlobalOnesAreWorld) {
    SceneObject* parent = host.scene().CreateObject("Parent");
    parent->transform().SetEulerAngles({0, 90, 0});
    SceneObject* local = host.scene().CreateObject("Local", parent);
    SceneObject* world = host.scene().CreateObject("World", parent);
    auto* a = local->AddComponent<RotateOneAnimation>();
    a->RotateGlobalOrLocal = RotateOneAnimation::SelectGlobalOrLocal::Local;
    a->EndAngle = {0, 0, 40};
    auto* b = world->AddComponent<RotateOneAnimation>();
    // RotateGlobalOrLocal keeps its default here, which is the world setting.
    b->EndAngle = {0, 0, 40};
    a->Play();
    b->Play();
    host.Step(4);
    ExpectAngles(local->transform().localEulerAngles(), {0, 0, 40});
    ExpectAngles(local->transform().eulerAngles(), {0, 90, 40});
    ExpectAngles(world->transform().eulerAngles(), {0, 0, 40});
    // To stand at world Y 0 the child has to undo the parent's 90, and -90 reads back as 270.
    ExpectAngles(world->transform().localEulerAngles(), {0, 270, 40});
}

TEST_F(RotateTest, RepeatingKindsStartByThemselvesAfterTheDelay) {
    auto* r = host.scene().CreateObject("R")->AddComponent<RotateRepeatAnimation>();
    r->PlayOnCreate = true;
    r->StartDelay = 0.5f;
    auto* c = host.scene().CreateObject("C")->AddComponent<RotateRepeatCurveAnimation>();
    c->PlayOnCreate = true;
    c->StartDelay = 0.5f;
    auto* o = host.scene().CreateObject("O")->AddComponent<RotateOneAnimation>();
    o->PlayOnCreate = true;
    o->StartDelay = 0.5f;
    host.Step(2);  // first frame at 0.25 s: due at 0.75 s
    // Two frames reach 0.5 s, when a delay counted from creation would already have started them;
    // the wait counts from the component's first frame instead.
    EXPECT_FALSE(r->IsPlaying() || c->IsPlaying() || o->IsPlaying());
    host.Step();
    EXPECT_TRUE(r->IsPlaying() && c->IsPlaying() && o->IsPlaying());
}

}  // namespace
}  // namespace grove
