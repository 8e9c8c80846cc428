// The touch dispatcher with fed touches: the start delay, the phases it turns into events, the
// object picked when a touch begins keeping the rest of that touch, and both picking modes.
#include <gtest/gtest.h>

#include "game/level/LevelKit.h"
#include "host/input/Input.h"
#include "level/OnTouchObject.h"

namespace grove {
namespace {
using Find = OnTouchCamera::Find;
using test::BlockOptions;
using test::LevelWorld;
using Events = std::vector<std::string>;

// A plain struct and not a test fixture, so that a test can build several in a loop, each with a
// new world. `events` and `positions` grow together: positions[i] is where the finger was at
// events[i].
struct Touching {
    explicit Touching(Find mode = Find::_3D, float delay = 0) { touch = w.AddTouchCamera(mode, delay); }

    LevelWorld w;
    OnTouchCamera* touch = nullptr;
    Events events;
    std::vector<Vec2> positions;

    // A block at `at`, its touch events written to `events` ("Began", "Moved", "Ended").
    SceneObject* AddBlock(Vec3 at) {
        BlockOptions options;
        options.position = at;
        options.size = {2, 1, 1};
        SceneObject* block = w.host.scene().Adopt(test::MakeBlock("Block", options));
        auto* t = block->GetComponent<OnTouchObject>();
        for (auto [kind, list] : {std::pair{"Began", &t->OnTouchBegan}, std::pair{"Moved", &t->OnTouchMoved},
                                  std::pair{"Ended", &t->OnTouchEnded}})
            list->push_back({RefBase(block), "Record", [this, kind = std::string(kind)](Vec2 p) {
                                 // `kind` is copied into the handler, which runs long after the
                                 // loop is over. `this` is captured too, so a Touching must stay
                                 // where it was built.
                                 events.push_back(kind);
                                 positions.push_back(p);
                             }});
        return block;
    }
    // Until the dispatcher takes touches (even with no delay, its routine ends a frame later).
    void Ready() { ASSERT_TRUE(w.RunUntil([&] { return touch->touchEnable; }, 2)); }
    // A block switches its onTouchEnable off when it takes a tap, so the flag tells a removed
    // block at once, before its collider goes.
    static bool Removed(SceneObject* block) { return !block->GetComponent<Block>()->onTouchEnable; }
    Vec2 S(Vec3 world) const { return w.ScreenOf(world); }
    // These three only feed the input; the dispatcher sees the change in the next Step.
    void Down(Vec3 at, int finger = 0) { Input::TouchDown(S(at).x, S(at).y, finger); }
    void Move(Vec3 at, int finger = 0) { Input::TouchMove(S(at).x, S(at).y, finger); }
    void Up(Vec3 at, int finger = 0) { Input::TouchUp(S(at).x, S(at).y, finger); }
};

TEST(OnTouchCamera, TouchesDuringTheStartDelayAreIgnoredEvenWhenTheyEndAfterIt) {
    Touching t(Find::_3D, 0.5f);
    SceneObject* block = t.AddBlock({0, 0, 0});
    t.w.host.Step();
    t.w.TapAt({0, 0, 0});
    EXPECT_TRUE(t.events.empty());
    // Goes down within the 0.5 s delay and is held for 0.6 s, so it is lifted when the dispatcher
    // already takes touches.
    t.Down({0, 0, 0});
    t.w.host.RunFor(0.6);
    t.Up({0, 0, 0});
    t.w.host.Step();
    EXPECT_TRUE(t.events.empty()) << "its begin was not seen, so no object follows it";
    EXPECT_FALSE(Touching::Removed(block));
    // A whole tap after the delay works, which shows that the silence above came from the delay
    // and not from a missed block.
    t.w.TapAt({0, 0, 0});
    EXPECT_EQ(t.events, (Events{"Began", "Ended"}));
    EXPECT_TRUE(Touching::Removed(block));
}

TEST(OnTouchCamera, ACanceledTouchEndsOnItsBlockLikeALiftedFinger) {
    Touching t;
    SceneObject* block = t.AddBlock({0, 0, 0});
    t.Ready();
    t.Down({0, 0, 0});
    t.w.host.Step();
    Input::TouchCancel();
    t.w.host.Step();
    EXPECT_EQ(t.events, (Events{"Began", "Ended"}));
    EXPECT_TRUE(Touching::Removed(block));
}

TEST(OnTouchCamera, TheTouchKeepsItsObjectWhereverItMovesAndStillFramesSendNothing) {
    Touching t;
    SceneObject* block = t.AddBlock({0, 0, 0});
    t.Ready();
    t.Down({0, 0, 0});
    // Three frames with the finger down give one "Began" and nothing more. The double steps
    // further down check the same after a move and after the end.
    t.w.host.Step(3);  // held still
    t.Move({3, 4, 0});
    t.w.host.Step();
    t.Move({5, 6, 0});
    t.w.host.Step(2);
    t.Up({5, 6, 0});
    t.w.host.Step(2);
    EXPECT_EQ(t.events, (Events{"Began", "Moved", "Moved", "Ended"}));
    EXPECT_TRUE(Touching::Removed(block)) << "released off the block, it still ends on it";
    EXPECT_NEAR(t.positions.back().x, 5, 1e-3) << "handlers get the finger's position";
    EXPECT_NEAR(t.positions.back().y, 6, 1e-3);
}

TEST(OnTouchCamera, OnlyTheFirstTouchIsFollowed) {
    Touching t;
    SceneObject* block = t.AddBlock({0, 0, 0});
    t.Ready();
    // Finger 0 rests on empty space and stays the first touch throughout, so finger 1's complete
    // tap on the block is not passed on.
    t.Down({6, 6, 0}, 0);
    t.w.host.Step();
    t.Down({0, 0, 0}, 1);
    t.w.host.Step();
    t.Up({0, 0, 0}, 1);
    t.w.host.Step();
    t.Up({6, 6, 0}, 0);
    t.w.host.Step();
    EXPECT_TRUE(t.events.empty());
    EXPECT_FALSE(Touching::Removed(block));
}

TEST(OnTouchCamera, AnEndMissedWhileSwitchedOffGoesToTheNextTouchThatBeginsOnNothing) {
    Touching t;
    SceneObject* block = t.AddBlock({0, 0, 0});
    t.Ready();
    t.Down({0, 0, 0});
    t.w.host.Step();
    t.touch->SetEnabled(false);  // a screen transition began
    t.Up({0, 0, 0});
    t.w.host.Step(3);
    t.touch->SetEnabled(true);
    t.w.host.Step();
    EXPECT_EQ(t.events, (Events{"Began"}));
    EXPECT_FALSE(Touching::Removed(block)) << "the end came during the transition";
    // Switching the dispatcher off does not clear workObject, so the block stays the target
    // although its finger has gone.
    EXPECT_EQ(t.touch->workObject.get(), block);

    // The begin hits nothing and leaves workObject as it was; the end then goes to the old block,
    // which is removed by a tap somewhere else.
    t.w.TapAt({6, 6, 0});  // on empty space: no begin, but the old object still follows
    EXPECT_EQ(t.events, (Events{"Began", "Ended"}));
    EXPECT_TRUE(Touching::Removed(block));
}

TEST(OnTouchCamera, BothPickingModesFindTheBlockUnderTheFinger) {
    for (Find mode : {Find::_2D, Find::_3D}) {
        SCOPED_TRACE(mode == Find::_2D ? "_2D" : "_3D");
        Touching t(mode);
        // Two wide and one high around (1, 2), the block covers x from 0 to 2 and y from 1.5 to
        // 2.5: (5, -4) misses it and (1.5, 2.2) hits it away from its centre.
        SceneObject* block = t.AddBlock({1, 2, 0});
        t.Ready();
        t.w.TapAt({5, -4, 0});
        EXPECT_TRUE(t.events.empty());
        t.w.TapAt({1.5f, 2.2f, 0});
        EXPECT_EQ(t.events, (Events{"Began", "Ended"}));
        EXPECT_TRUE(Touching::Removed(block));
        // In _3D the position is the point at depth _Z_for_3D (10) under the finger: here z = 0.
        ASSERT_FALSE(t.positions.empty());
        EXPECT_NEAR(t.positions[0].x, 1.5f, 1e-3);
        EXPECT_NEAR(t.positions[0].y, 2.2f, 1e-3);
    }
}

// The same touch has opposite results in the two modes, so a level's picking mode cannot be
// swapped without changing which blocks a tap reaches.
TEST(OnTouchCamera, In2DTheRayGoesDownSoATouchAboveABlockPicksIt) {
    struct Case {
        Find mode;
        bool picked;
    };
    for (Case c : {Case{Find::_2D, true}, Case{Find::_3D, false}}) {
        Touching t(c.mode);
        SceneObject* block = t.AddBlock({0, -3, 0});
        t.Ready();
        // The block spans x from -1 to 1 and its top is at y = -2.5. A touch at (0.5, 3) is 5.5
        // above that but within its width, so a ray going down meets it, while the ray into the
        // screen passes over it.
        t.w.TapAt({0.5f, 3, 0});
        EXPECT_EQ(Touching::Removed(block), c.picked);
    }
}

}  // namespace
}  // namespace grove
