// Whole levels from the fixture files through the headless host: a tap removes a block, its seed
// falls 0.15 s after the release, collects the leaf on its way, lands, completes and grows its tree;
// two seeds complete the level; play switched off freezes what lands.
#include <gtest/gtest.h>

#include "anim/DissolveShaderAnimation.h"
#include "game/level/LevelKit.h"
#include "host/animator/Animator.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/SphereCollider.h"
#include "host/render/ParticleSystem.h"
#include "host/runtime/Time.h"
#include "level/TreeSequence.h"

namespace grove {
namespace {
using test::FixtureAssets;
using test::LevelWorld;
using Names = std::vector<std::string>;

struct LevelPlay : ::testing::Test {
    FixtureAssets assets;  // outlives the world, whose levels point into its templates
    LevelWorld w;

    // The camera goes in before Play, so the dispatcher gets its first frames while the level
    // starts and tests can tap straight after Open. The result is null when no clone appeared,
    // hence the ASSERT_TRUE around each call.
    SceneObject* Open(const std::string& level, OnTouchCamera::Find mode = OnTouchCamera::Find::_3D) {
        w.AddTouchCamera(mode);
        w.AddLevel(FixtureAssets::Level(level), 3);  // index 3: hints stay off
        return w.Play(3);
    }
    Vec3 At(const std::string& path) { return w.Find(path)->transform().position(); }
};

// Follows one seed through its whole life, taking a time stamp at the release and at the landing
// to measure the waits that follow.
TEST_F(LevelPlay, ATapRemovesTheBlockAndTheSeedFallsCollectsLandsAndGrowsItsTree) {
    ASSERT_TRUE(Open("leaf_in_path"));
    // A Ref turns false once its object is destroyed, which is how the test sees the leaf and the
    // seed go. The block can be a plain pointer: its removal strips and hides it, but the object
    // stays in the level.
    Ref<SceneObject> seed = w.Find("Seed");
    Ref<SceneObject> leaf = w.Find("Leaf");
    SceneObject* block = w.Find("B0");
    const float restY = seed->transform().position().y;
    w.host.RunFor(0.5);
    EXPECT_NEAR(seed->transform().position().y, restY, 0.02) << "the block holds the seed";
    EXPECT_EQ(w.gm->countSeedsOnLevel, 1);

    w.TapAt(At("B0"));
    // TapAt has just run the frame that handled the release, so the waits are measured from that
    // frame.
    const double released = Time::time();
    EXPECT_FALSE(block->GetComponent<Block>()->onTouchEnable);
    EXPECT_TRUE(block->Find("Visual")->GetComponent<DissolveShaderAnimation>()->is_playing)
        << "the dissolve starts in the frame of the tap";

    // The collider holds for 0.15 s after the release; then the seed falls.
    ASSERT_TRUE(w.RunUntil([&] { return seed->transform().position().y < restY - 0.01f; }, 1));
    EXPECT_GE(Time::time() - released, 0.15);
    // Three frames of slack, at 60 frames a second 0.15 + 0.05 = 0.2 s, for the rounding to whole
    // frames and the first 0.01 of the fall.
    EXPECT_LE(Time::time() - released, 0.15 + 3 * w.host.delta());
    EXPECT_FALSE(block->GetComponent<BoxCollider>());
    EXPECT_FALSE(block->GetComponent<Rigidbody>());
    EXPECT_EQ(block->Find("Dust")->GetComponent<ParticleSystem>()->playCount(), 1);

    ASSERT_TRUE(w.RunUntil([&] { return !leaf; }, 2)) << "collected on the way down";
    EXPECT_EQ(w.gm->GetCollectStarOnLevel(), 1);
    // The effect is the child added last, which is why back() finds it; the assertion on the count
    // guards that.
    ASSERT_EQ(seed->children().size(), 4u) << "End, Collect, Inside and the collection effect";
    Ref<SceneObject> effect = seed->children().back().get();
    EXPECT_TRUE(effect->activeSelf());
    w.host.RunFor(0.25);
    EXPECT_FALSE(effect) << "each collection effect goes 0.2 s after it started";

    // A seed loses its body when it lands, so the missing Rigidbody marks the landing here and in
    // the tests below.
    ASSERT_TRUE(w.RunUntil([&] { return !seed->GetComponent<Rigidbody>(); }, 3)) << "landed";
    const double landed = Time::time();
    EXPECT_FALSE(seed->GetComponent<SphereCollider>());
    EXPECT_TRUE(seed->GetComponent<Animator>()->IsInState("Player_end"));
    EXPECT_EQ(seed->Find("End")->GetComponent<ParticleSystem>()->playCount(), 1);
    // The landed pose is the same however the seed turned while falling: upright, with half a turn
    // about y.
    Vec3 euler = seed->transform().eulerAngles();
    EXPECT_NEAR(euler.y, 180, 1e-3);
    EXPECT_NEAR(euler.x, 0, 1e-3);
    EXPECT_NEAR(euler.z, 0, 1e-3);
    // Kept now because the seed is gone by the time the tree's position is compared with it.
    const Vec3 rest = seed->transform().position();
    EXPECT_FALSE(block->Find("Visual")->activeSelf()) << "hidden when its 0.6 s dissolve ended";

    ASSERT_TRUE(w.RunUntil([&] { return !w.ui->calls.empty(); }, 2));
    // Things happen on whole frames, so the time may be off by one frame; the 1e-6 covers
    // rounding.
    EXPECT_NEAR(Time::time() - landed, 1.0, w.host.delta() + 1e-6) << "TimeEndAnimation after landing";
    EXPECT_EQ(w.ui->Names(), Names{"CompleteLevelBeforeWait"});
    w.host.Step();
    EXPECT_FALSE(seed);
    ASSERT_EQ(w.Trees().size(), 1u);
    SceneObject* tree = w.Trees()[0];
    // The tree stands 0.75 below the seed's resting point: a seed at rest at y = 1.25 would give a
    // tree at y = 0.5.
    EXPECT_EQ(tree->transform().position(), Vec3(rest.x, rest.y - 0.75f, rest.z));
    EXPECT_EQ(tree->parent(), nullptr) << "not part of the level";
    ASSERT_EQ(tree->children().size(), 1u);
    EXPECT_TRUE(tree->children()[0]->GetComponent<TreeSequence>());
    w.host.RunFor(1);
    int shown = 0;
    // Counts the active frames without asking which one is showing, so the speed of the sequence
    // does not matter.
    for (auto& frame : tree->children()[0]->children()) shown += frame->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "the tree plays its frames";

    Ref<SceneObject> treeRef = tree;
    w.gm->DestroyLevel();
    w.host.Step();
    EXPECT_FALSE(treeRef) << "the tree goes with its ground";
}

// The first seed takes the count from 2 to 1 and the screen flow hears nothing; the second takes
// it to 0, which brings both calls.
TEST_F(LevelPlay, TwoSeedsCountDownAndTheLevelCompletesOnceTimeEndLevelApart) {
    ASSERT_TRUE(Open("two_seeds"));
    EXPECT_EQ(w.gm->countSeedsOnLevel, 2);
    w.TapAt(At("B0"));
    ASSERT_TRUE(w.RunUntil([&] { return w.gm->countSeedsOnLevel == 1; }, 4));
    EXPECT_TRUE(w.ui->calls.empty());
    w.TapAt(At("B1"));
    // The long limit has to cover the fall, the seed's wait and TimeEndLevel, since the second
    // call comes only after all three.
    ASSERT_TRUE(w.RunUntil([&] { return w.ui->calls.size() == 2; }, 15));
    EXPECT_EQ(w.gm->countSeedsOnLevel, 0);
    EXPECT_EQ(w.ui->Names(), (Names{"CompleteLevelBeforeWait", "CompleteLevelAfterWait"}));
    EXPECT_NEAR(w.ui->calls[1].time - w.ui->calls[0].time, w.gm->TimeEndLevel, w.host.delta() + 1e-6);
    EXPECT_EQ(w.Trees().size(), 2u);
}

TEST_F(LevelPlay, PlayOffDuringTheSeedsWaitLeavesItUncountedAndGrowsNoTree) {
    ASSERT_TRUE(Open("one_seed"));
    Ref<SceneObject> seed = w.Find("Seed");
    w.TapAt(At("B0"));
    ASSERT_TRUE(w.RunUntil([&] { return !seed->GetComponent<Rigidbody>(); }, 3));
    // Half a second after landing the seed is still waiting to be counted. The 2 s that follow
    // would be enough for the wait to end if play were on.
    w.host.RunFor(0.5);
    w.gm->SetEnableGame(false);  // the player pressed home
    w.host.RunFor(2);
    EXPECT_TRUE(seed) << "stays in its landed pose";
    EXPECT_EQ(w.gm->countSeedsOnLevel, 1);
    EXPECT_TRUE(w.Trees().empty());
    EXPECT_TRUE(w.ui->calls.empty());
}

TEST_F(LevelPlay, ASeedLandingWhilePlayIsOffFreezesWithoutItsLanding) {
    ASSERT_TRUE(Open("one_seed"));
    Ref<SceneObject> seed = w.Find("Seed");
    w.TapAt(At("B0"));
    // Switched off right after the tap, while the block's collider still holds, so the whole fall
    // and the landing happen with play off.
    w.gm->SetEnableGame(false);
    ASSERT_TRUE(w.RunUntil([&] { return !seed->GetComponent<Rigidbody>(); }, 3));
    const Vec3 frozen = seed->transform().position();
    w.host.RunFor(2);
    EXPECT_TRUE(seed);
    // An exact comparison: without a body nothing moves the seed any more, not even by a rounding
    // error.
    EXPECT_EQ(seed->transform().position(), frozen);
    EXPECT_FALSE(seed->GetComponent<SphereCollider>());
    // The body and the sphere go as in a normal landing, but the animation, the particles and the
    // count do not follow.
    EXPECT_FALSE(seed->GetComponent<Animator>()->IsInState("Player_end"));
    EXPECT_EQ(seed->Find("End")->GetComponent<ParticleSystem>()->playCount(), 0);
    EXPECT_EQ(w.gm->countSeedsOnLevel, 1);
    EXPECT_TRUE(w.Trees().empty());
}

TEST_F(LevelPlay, ABlockWithoutDissolveHidesAtTheTapWhileItsColliderHoldsForAMoment) {
    ASSERT_TRUE(Open("no_dissolve"));
    SceneObject* block = w.Find("B0");
    Ref<SceneObject> seed = w.Find("Seed");
    const float restY = seed->transform().position().y;
    w.TapAt(At("B0"));
    EXPECT_FALSE(block->Find("Visual")->activeSelf());
    EXPECT_TRUE(block->GetComponent<BoxCollider>());
    // 0.1 s lies inside the 0.15 s hold, so the seed has not moved; the next 0.2 s bring the total
    // to 0.3 s, well past it.
    w.host.RunFor(0.1);
    EXPECT_NEAR(seed->transform().position().y, restY, 0.02);
    w.host.RunFor(0.2);
    EXPECT_FALSE(block->GetComponent<BoxCollider>());
    EXPECT_LT(seed->transform().position().y, restY - 0.01f);
}

TEST_F(LevelPlay, ASecondTapOnARemovedBlockAsksNobody) {
    ASSERT_TRUE(Open("two_seeds"));
    w.TapAt(At("B0"));
    EXPECT_EQ(w.help->GetCountRemovedBlocks(), 1);
    // This tap comes while the collider is still there to be hit, so it is the block that has to
    // refuse it. The one a second later finds no collider at all. Neither may raise the count.
    w.TapAt(At("B0"));
    w.host.RunFor(1);
    w.TapAt(At("B0"));
    EXPECT_EQ(w.help->GetCountRemovedBlocks(), 1);
}

}  // namespace
}  // namespace grove
