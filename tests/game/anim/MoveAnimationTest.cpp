// Moves through the headless host at four frames a second (exact binary steps): durations by time
// and by speed, zero-length moves, restarts, the end's callbacks and destruction, local space.
#include <gtest/gtest.h>

#include "anim/MoveAnimation.h"
#include "host/runtime/HeadlessHost.h"
#include "host/scene/Scene.h"

namespace grove {
namespace {
using Mode = MoveAnimation::SelectTimeOrSpeed;
using Space = MoveAnimation::SelectGlobalOrLocal;

// For points along the way, where rounding is allowed; landing on the target is mostly checked
// with EXPECT_EQ, because the last step must write the target itself.
void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The members build on one another in the order they are declared: the object needs the host and
// the animation needs the object, so keep that order. `ends` collects the names of the end
// callbacks in the order they ran, which lets a test see both a missing call and an extra one.
struct MoveTest : ::testing::Test {
    HeadlessHost host{0.25f};
    SceneObject* obj = host.scene().CreateObject("Mover");
    MoveAnimation* move = obj->AddComponent<MoveAnimation>();
    std::vector<std::string> ends;
    Callback Note(std::string name) {
        // The name is captured by value because the callback runs long after the parameter is
        // gone.
        return Callback([this, name] { ends.push_back(name); });
    }
    // Frames until the end callback has run; -1 if it has not within `limit`.
    int FramesToEnd(int limit = 100) {
        // Any name already in `ends` makes this return 1, so clear the list before starting the
        // move to be measured.
        for (int i = 1; i <= limit; ++i) {
            host.Step();
            if (!ends.empty()) return i;
        }
        return -1;
    }
};

// In speed mode the duration is distance over speed: 10 units at 5 per second last 2 s, or 8
// frames of 0.25 s. Where the duration comes out as zero or cannot be worked out, Play itself puts
// the object on the target, but the end callback still waits for the next frame, hence a frame
// count of 1 with onTargetAtPlay true.
TEST_F(MoveTest, DurationFollowsTimeOrSpeedAndZeroLengthMovesLandAtOnce) {
    struct Case {
        const char* what;
        Mode mode;
        float timeOrSpeed;
        Vec3 from, to;
        int frames;         // 0.25 s each
        bool onTargetAtPlay;  // the starting step already shows the target
    } cases[] = {
        {"10 units at 5 per second: 2 s", Mode::Speed, 5, {0, 0, 0}, {10, 0, 0}, 8, false},
        {"5 units at 5 per second: 1 s", Mode::Speed, 5, {5, 0, 0}, {10, 0, 0}, 4, false},
        {"time mode ignores the distance", Mode::Time, 1.5f, {0, 0, 0}, {100, 0, 0}, 6, false},
        {"time mode, short hop", Mode::Time, 1.5f, {0, 0, 0}, {0, 1, 0}, 6, false},
        {"any value but 0 is speed", static_cast<Mode>(3), 5, {0, 0, 0}, {0, 0, 10}, 8, false},
        {"zero time", Mode::Time, 0, {0, 0, 0}, {3, 4, 0}, 1, true},
        {"negative time", Mode::Time, -2, {0, 0, 0}, {3, 4, 0}, 1, true},
        {"speed mode, already on the target", Mode::Speed, 5, {1, 2, 3}, {1, 2, 3}, 1, true},
        {"zero speed", Mode::Speed, 0, {0, 0, 0}, {3, 4, 0}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ends.clear();
        obj->transform().SetPosition(c.from);
        move->_SelectTimeOrSpeed = c.mode;
        move->TimeOrSpeed = c.timeOrSpeed;
        move->EndPosition = c.to;
        move->Play(Note("end"));
        Vec3 shown = obj->transform().position();
        ExpectVec(shown, c.onTargetAtPlay ? c.to : c.from);
        // Guards the cases with no duration, where dividing elapsed time by it would give 0 / 0.
        EXPECT_FALSE(std::isnan(shown.x));
        EXPECT_EQ(FramesToEnd(), c.frames);
        EXPECT_EQ(obj->transform().position(), c.to) << "the last step lands exactly on the target";
        EXPECT_FALSE(move->IsPlaying());
    }
}

TEST_F(MoveTest, PaceIsEvenAndTheTargetOfPlayStaysForLaterMoves) {
    move->TimeOrSpeed = 1;
    // Time mode is the default, so 4 units in one second make 1 unit a frame.
    move->Play({4, 0, 0}, Note("first"));
    host.Step();
    ExpectVec(obj->transform().position(), {1, 0, 0});
    host.Step();
    ExpectVec(obj->transform().position(), {2, 0, 0});
    host.Step(2);
    ASSERT_EQ(ends, (std::vector<std::string>{"first"}));

    obj->transform().SetPosition({0, 8, 0});
    // Without a target argument the move heads for the {4, 0, 0} given to the earlier Play.
    // Half-way from {0, 8, 0} that gives {2, 4, 0}.
    move->Play(Note("second"));
    host.Step(2);
    ExpectVec(obj->transform().position(), {2, 4, 0});
    host.Step(2);
    EXPECT_EQ(obj->transform().position(), (Vec3{4, 0, 0}));
    EXPECT_EQ(ends, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MoveTest, PlayDuringAMoveStartsFromThePointReachedAndDropsTheOldCallbacks) {
    move->TimeOrSpeed = 1;
    move->Play({4, 0, 0}, Note("old"));
    host.Step(2);
    ExpectVec(obj->transform().position(), {2, 0, 0});
    // The new move gets its own full second, so it ends two frames after the half-way check and
    // not when the old one would have.
    move->Play({6, 0, 0}, Note("new"));
    host.Step(2);
    ExpectVec(obj->transform().position(), {4, 0, 0});  // half-way from 2 to 6, not from 0
    host.Step(2);
    EXPECT_EQ(ends, (std::vector<std::string>{"new"}));
    // Runs well past the time the first move would have ended, to catch a late call of its
    // callback.
    host.Step(4);
    EXPECT_EQ(ends, (std::vector<std::string>{"new"}));
}

TEST_F(MoveTest, AFrameLongerThanTheMoveLandsOnTheTargetAndEndsInThatFrame) {
    // Shorter than one 0.25 s frame, so the first step overshoots and has to be cut to the target.
    move->TimeOrSpeed = 0.2f;
    move->Play({1, 2, 3}, Note("end"));
    host.Step();
    EXPECT_EQ(obj->transform().position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(MoveTest, StopLeavesTheObjectWhereItIsAndRunsNothing) {
    move->TimeOrSpeed = 1;
    // Set so that the test would also notice Stop being treated as an end, which would destroy the
    // object.
    move->DestroyOnEnd = true;
    move->Play({4, 0, 0}, Note("end"));
    host.Step();
    move->Stop();
    host.Step(8);
    ExpectVec(obj->transform().position(), {1, 0, 0});
    EXPECT_TRUE(ends.empty());
    EXPECT_FALSE(obj->IsDestroyed());
}

TEST_F(MoveTest, DestroyOnEndTakesTheMovedObjectAfterTheCallbacksAndKeepsTheOwnOne) {
    Ref<SceneObject> other = host.scene().CreateObject("Other");
    move->ObjectToAnimation = other;
    move->DestroyOnEnd = true;
    move->TimeOrSpeed = 0.5f;
    bool otherAliveInCallback = false;
    // Looks at the object while the callback runs, since after the Step it is already gone and the
    // order could no longer be seen.
    move->Play({2, 0, 0}, Callback([&] { otherAliveInCallback = other && !other->IsDestroyed(); }));
    host.Step(2);
    EXPECT_TRUE(otherAliveInCallback);
    EXPECT_FALSE(other) << "destroyed at the end of the frame of the end";
    EXPECT_EQ(obj->transform().position(), (Vec3{0, 0, 0})) << "the own object is not moved";
    EXPECT_FALSE(obj->IsDestroyed());
}

TEST_F(MoveTest, AMovedObjectDestroyedMidwayMakesTheMoveIdleQuietly) {
    SceneObject* other = host.scene().CreateObject("Other");
    // The animation sits on one object and moves another, so it outlives its target and has to
    // notice the loss by itself.
    move->ObjectToAnimation = other;
    move->TimeOrSpeed = 1;
    move->Play({4, 0, 0}, Note("end"));
    host.Step();
    host.scene().Destroy(other);
    // More than the three frames the move had left, so an end callback would have shown up by now.
    host.Step(8);
    EXPECT_FALSE(move->IsPlaying());
    EXPECT_TRUE(ends.empty());
}

TEST_F(MoveTest, LocalModeFollowsAMovingParentAndMovesInItsSpace) {
    // Space 7 is no named member; it has to behave like Local, much as mode 3 counts as speed in
    // the duration test.
    for (Space space : {Space::Local, static_cast<Space>(7)}) {
        SceneObject* parent = host.scene().CreateObject("Parent");
        parent->transform().SetPosition({10, 0, 0});
        SceneObject* child = host.scene().CreateObject("Child", parent);
        child->transform().SetLocalPosition({0, 0, 0});
        auto* m = child->AddComponent<MoveAnimation>();
        m->PositionGlobalOrLocal = space;
        m->TimeOrSpeed = 1;
        m->Play({2, 0, 0}, {});
        host.Step(2);
        ExpectVec(child->transform().localPosition(), {1, 0, 0});
        // The parent jumps in the middle of the move. The child keeps its local {1, 0, 0}, so its
        // world position becomes {21, 5, 0}, and the rest of the move is still measured in the
        // parent's space.
        parent->transform().SetPosition({20, 5, 0});
        ExpectVec(child->transform().position(), {21, 5, 0});
        host.Step(2);
        EXPECT_EQ(child->transform().localPosition(), (Vec3{2, 0, 0}));
        ExpectVec(child->transform().position(), {22, 5, 0});
    }
}

TEST_F(MoveTest, GlobalModeUnderAParentHeadsForTheWorldTarget) {
    SceneObject* parent = host.scene().CreateObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    SceneObject* child = host.scene().CreateObject("Child", parent);
    auto* m = child->AddComponent<MoveAnimation>();
    m->TimeOrSpeed = 1;
    m->Play({2, 0, 0}, {});
    host.Step(2);
    // Global is the default space: the child starts at the parent's world x of 10 and heads for
    // world 2, so half-way is 6. Taken as a local target, {2, 0, 0} would have led to world 12.
    ExpectVec(child->transform().position(), {6, 0, 0});
    host.Step(2);
    ExpectVec(child->transform().position(), {2, 0, 0});
}

TEST_F(MoveTest, PlayOnCreateStartsAfterTheDelayFromTheFirstFrame) {
    SceneObject* o = host.scene().CreateObject("Self");
    o->transform().SetPosition({0, 0, 0});
    auto* m = o->AddComponent<MoveAnimation>();
    m->PlayOnCreate = true;
    m->StartDelay = 1;
    m->TimeOrSpeed = 1;
    m->EndPosition = {4, 0, 0};
    host.Step(4);  // first frame at 0.25 s; the wait ends at 1.25 s
    EXPECT_FALSE(m->IsPlaying());
    EXPECT_EQ(o->transform().position(), (Vec3{0, 0, 0}));
    // The fifth frame ends the one-second delay and starts the move, which then needs four frames
    // of its own.
    host.Step();
    EXPECT_TRUE(m->IsPlaying());
    host.Step(4);
    EXPECT_EQ(o->transform().position(), (Vec3{4, 0, 0}));
}

// Play is called from inside the end of the move before it, on the same component. The ending move
// must not clear the playing state or the callbacks after running its own callback, or the second
// move would be lost.
TEST_F(MoveTest, ACallbackMayStartTheNextMove) {
    move->TimeOrSpeed = 0.5f;
    move->Play({2, 0, 0}, Callback([this] { move->Play({2, 2, 0}, Note("second")); }));
    host.Step(2);
    EXPECT_TRUE(move->IsPlaying());
    host.Step(2);
    EXPECT_EQ(obj->transform().position(), (Vec3{2, 2, 0}));
    EXPECT_EQ(ends, (std::vector<std::string>{"second"}));
}

}  // namespace
}  // namespace grove
