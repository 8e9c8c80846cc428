// The hint system through the headless host: the hand after each block's delay, accepted and
// refused taps with their marks, the solution order over the level root's direct children, and
// the count of removals with hints off.
#include <gtest/gtest.h>

#include "game/level/LevelKit.h"
#include "host/runtime/Time.h"
#include "level/OnTouchObject.h"

namespace grove {
namespace {
using test::BlockOptions;
using test::LevelWorld;
using test::Tap;

// An accepted tap switches the block's touch off at once, so acceptance can be read before the
// block has gone. The object must have a Block component.
bool Removing(SceneObject* block) { return !block->GetComponent<Block>()->onTouchEnable; }

// Marks sit among the scene's roots under the name "Wrong". Those already marked destroyed can
// still be listed, so they are skipped. The newest mark comes last, which lets a test take back().
std::vector<SceneObject*> Marks(LevelWorld& w) {
    std::vector<SceneObject*> out;
    for (auto& r : w.host.scene().roots())
        if (r->name == "Wrong" && !r->IsDestroyed()) out.push_back(r.get());
    return out;
}

// Blocks in a row along x, each described by its options; a seed over a ground keeps the level open.
std::unique_ptr<SceneObject> Row(std::vector<BlockOptions> blocks) {
    auto root = std::make_unique<SceneObject>("Level");
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Overwrites any position in the options: block i stands at x = 2i, so each block has its
        // own x and a mark can be matched to it.
        blocks[i].position = {float(i) * 2, 3, 0};
        root->AddChild(test::MakeBlock("B" + std::to_string(i), blocks[i]));
    }
    root->AddChild(test::MakeSeed("Seed", {{20, 1, 0}, false}));
    return root;
}

BlockOptions Step(int step, float delay = 0) {
    BlockOptions b;
    b.solution = true;
    b.step = step;
    b.delayShowHelp = delay;
    return b;
}

struct HintsOn : ::testing::Test {
    LevelWorld w;
    // The level is in place and has run a frame before hints go on, and Play comes last, after
    // which the first help block is chosen. The hand waits for a later frame hook even with a
    // delay of 0, so tests that need it step once more.
    void Open(std::unique_ptr<SceneObject> level) {
        w.AddLevel(std::move(level));
        w.host.Step();
        w.help->EnableHelp(true);
        w.Play(0);
    }
    SceneObject* B(int i) { return w.Find("B" + std::to_string(i)); }
    SceneObject* Hand() { return w.help->Hand.get(); }
};

TEST_F(HintsOn, TheRightBlockTappedBeforeTheHandShowsIsRefusedThenAcceptedOnceItShows) {
    Open(Row({Step(0, 0.5f), Step(1)}));
    EXPECT_EQ(w.help->currentHelpBlock.get(), B(0));
    EXPECT_FALSE(Hand()->activeSelf());

    Tap(B(0));
    EXPECT_FALSE(Removing(B(0)));
    ASSERT_EQ(Marks(w).size(), 1u);
    Vec3 mark = Marks(w)[0]->transform().position();
    Vec3 wrong = w.help->Wrong->transform().position();
    // The mark takes x and y from the block but z from the Wrong object, so it keeps its own
    // depth.
    EXPECT_EQ(mark, Vec3(B(0)->transform().position().x, B(0)->transform().position().y, wrong.z));

    ASSERT_TRUE(w.RunUntil([&] { return Hand()->activeSelf(); }, 1));
    Vec3 hand = Hand()->transform().position();
    Vec3 block = B(0)->transform().position();
    EXPECT_NEAR(hand.x, block.x + w.help->CorrectPosHand.x, 1e-5);
    EXPECT_NEAR(hand.y, block.y + w.help->CorrectPosHand.y, 1e-5);

    Tap(B(0));
    EXPECT_TRUE(Removing(B(0)));
    EXPECT_EQ(w.help->helpStep, 1);
    EXPECT_EQ(w.help->GetCountRemovedBlocks(), 1);
    EXPECT_EQ(w.help->currentHelpBlock.get(), B(1));
    EXPECT_FALSE(Hand()->activeSelf()) << "hidden until the next block's frame hook";
    w.host.Step();
    EXPECT_TRUE(Hand()->activeSelf()) << "a delay of 0 shows the hand at the next frame hook";
}

TEST_F(HintsOn, BlocksOutsideTheOrderAreRefusedWithAMarkAtThem) {
    BlockOptions decoy;  // not part of the solution
    auto level = Row({Step(0), decoy, Step(1)});
    // A solution block that is not a direct child of the root is never in the order.
    auto group = std::make_unique<SceneObject>("Group");
    // Its step 0 would be due right now, so its place below a group is the only reason for the
    // refusal.
    BlockOptions nested = Step(0);
    nested.position = {10, 3, 0};
    group->AddChild(test::MakeBlock("Nested", nested));
    level->AddChild(std::move(group));
    Open(std::move(level));
    w.host.Step();

    // Three different grounds for refusal: B1 is not in the solution, B2 comes a step too early,
    // and Nested is not a direct child.
    for (SceneObject* b : {B(1), B(2), w.Find("Group/Nested")}) {
        SCOPED_TRACE(b->name);
        std::size_t before = Marks(w).size();
        Tap(b);
        EXPECT_FALSE(Removing(b));
        ASSERT_EQ(Marks(w).size(), before + 1);
        EXPECT_EQ(Marks(w).back()->transform().position().x, b->transform().position().x);
    }
    EXPECT_EQ(w.help->helpStep, 0);
    EXPECT_EQ(w.help->GetCountRemovedBlocks(), 0);
}

TEST(Hints, TwoBlocksOfOneStepEitherIsAcceptedAndThenTheOtherIsRefused) {
    for (int pick : {0, 1}) {
        SCOPED_TRACE(pick);
        LevelWorld w;
        w.AddLevel(Row({Step(0), Step(0), Step(1)}));
        w.host.Step();
        w.help->EnableHelp(true);
        w.Play(0);
        EXPECT_EQ(w.help->currentHelpBlock.get(), w.Find("B0")) << "the first in child order";
        w.host.Step();
        SceneObject* chosen = w.Find("B" + std::to_string(pick));
        SceneObject* other = w.Find("B" + std::to_string(1 - pick));
        Tap(chosen);
        EXPECT_TRUE(Removing(chosen));
        // Accepting either block of step 0 uses up the whole step, so the order moves straight on
        // to B2 and the other block never becomes due.
        EXPECT_EQ(w.help->currentHelpBlock.get(), w.Find("B2"));
        w.host.Step();
        Tap(other);
        EXPECT_FALSE(Removing(other));
    }
}

TEST_F(HintsOn, TheLastStepHidesTheHandForGoodAndEveryLaterTapIsRefused) {
    BlockOptions spare;
    Open(Row({Step(0), spare}));
    w.host.Step();
    ASSERT_TRUE(Hand()->activeSelf());
    Tap(B(0));
    EXPECT_FALSE(Hand()->activeSelf());
    EXPECT_FALSE(w.help->currentHelpBlock);
    w.host.RunFor(1);
    EXPECT_FALSE(Hand()->activeSelf());
    // With hints still on and no current help block, no tap can match, so even a block outside the
    // solution stays.
    Tap(B(1));
    EXPECT_FALSE(Removing(B(1)));
    EXPECT_EQ(Marks(w).size(), 1u);
}

TEST_F(HintsOn, EachMarkLivesItsOwnTimeShowWrongAndOutlivesTheLevel) {
    BlockOptions spare;
    // The 5 s delay keeps the hand hidden throughout, so tapping B0, the right block, is refused
    // too and leaves the second mark.
    Open(Row({Step(0, 5), spare}));
    Tap(B(1));
    w.host.RunFor(0.3);
    Tap(B(0));
    // Marks are roots of the scene and not children of the level, so removing the level leaves
    // them alone.
    w.gm->DestroyLevel();
    EXPECT_EQ(Marks(w).size(), 2u);
    w.host.RunFor(0.25);  // 0.55 s after the first, 0.25 s after the second
    EXPECT_EQ(Marks(w).size(), 1u);
    w.host.RunFor(0.3);
    EXPECT_EQ(Marks(w).size(), 0u);
}

TEST_F(HintsOn, SwitchingHintsOffHidesTheHandAtOnceAndKeepsTheStep) {
    Open(Row({Step(0), Step(1)}));
    w.host.Step();
    Tap(B(0));
    w.host.Step();
    ASSERT_TRUE(Hand()->activeSelf());
    w.help->EnableHelp(false);
    EXPECT_FALSE(Hand()->activeSelf());
    EXPECT_EQ(w.help->helpStep, 1);
    // One more frame shows that the block's frame hook does not bring the hand back.
    w.host.Step();
    EXPECT_FALSE(Hand()->activeSelf());
}

TEST_F(HintsOn, TheHandFollowsItsBlockEveryFrameAtItsOwnDepth) {
    Open(Row({Step(0)}));
    w.help->CorrectPosHand = {0.5f, -1};
    const float z = Hand()->transform().position().z;
    w.host.Step();
    B(0)->transform().SetPosition({4, 7, 3});
    w.host.Step();
    // Block plus offset: 4 + 0.5 = 4.5 and 7 - 1 = 6. The block's z of 3 is not taken over.
    EXPECT_EQ(Hand()->transform().position(), Vec3(4.5f, 6, z));
}

TEST(HintsOff, EveryTapIsAcceptedAndCounted) {
    LevelWorld w;
    BlockOptions plain;
    w.AddLevel(Row({plain, Step(3), plain}), 3);
    w.Play(3);
    ASSERT_FALSE(w.help->GetEnableHelp());
    // The taps run against child order and include a solution block of step 3 whose turn has not
    // come; with hints off neither matters.
    for (int i : {2, 0, 1}) Tap(w.Find("B" + std::to_string(i)));
    for (int i : {0, 1, 2}) EXPECT_TRUE(Removing(w.Find("B" + std::to_string(i))));
    EXPECT_EQ(w.help->GetCountRemovedBlocks(), 3);
    EXPECT_TRUE(Marks(w).empty());
    EXPECT_FALSE(w.help->Hand->activeSelf());
}

}  // namespace
}  // namespace grove
