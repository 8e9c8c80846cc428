// Seeds, grounds and leaves with real bodies: one seed per ground, leaves only for seeds, each
// collection counted once and its effect gone 0.2 s after it started, and trees that go with
// their ground.
#include <gtest/gtest.h>

#include "game/level/LevelKit.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Rigidbody.h"
#include "host/runtime/Time.h"

namespace grove {
namespace {
using test::LevelWorld;
using test::SeedOptions;

// Plays small levels built in code, lets their pieces meet through physics or reports the meeting
// by hand, then checks the game manager's counts and what is left in the scene. Drop builds the
// level with the test's callback, hands it to the LevelWorld and plays it, after which tests look
// pieces up by name. Where a piece may be destroyed during a run, a Ref is held on it, because it
// turns false once the object is gone. The last test needs no level and drives a Ground directly.
struct Drop {
    LevelWorld w;
    SceneObject* level = nullptr;
    // Pieces go into a level made here, so that the game manager owns and counts them.
    explicit Drop(std::function<void(SceneObject&)> build) {
        auto root = std::make_unique<SceneObject>("Level");
        build(*root);
        // AddLevel takes over the root, so the callback must have added its pieces before this;
        // Play then has to name the same index, 3.
        w.AddLevel(std::move(root), 3);
        level = w.Play(3);
    }
};

TEST(Seed, TwoSeedsOnOneGroundCompleteOnlyTheFirst) {
    // The ground receives a plain pointer to this template, so the template is declared before the
    // Drop and outlives the level.
    auto tree = test::MakeTree(3);
    Drop d([&](SceneObject& l) {
        // Both seeds start above the same spot, at heights 1 and 4, so "First" is the one that
        // reaches the ground first.
        l.AddChild(test::MakeSeed("First", {{0, 1, 0}}));
        l.AddChild(test::MakeSeed("Second", {{0, 4, 0}}));
        l.AddChild(test::MakeGround("Ground", {0, -1, 0}, {6, 1, 1}, tree.get()));
    });
    Ref<SceneObject> first = d.w.Find("First");
    Ref<SceneObject> second = d.w.Find("Second");
    EXPECT_EQ(d.w.gm->countSeedsOnLevel, 2);
    d.w.host.RunFor(4);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->GetComponent<Rigidbody>()) << "it rests on the tree's ground, still a body";
    // The count went from 2 to 1: the seed that came to rest on the used ground is still waiting.
    EXPECT_EQ(d.w.gm->countSeedsOnLevel, 1);
    EXPECT_EQ(d.w.Trees().size(), 1u);
    EXPECT_TRUE(d.w.ui->calls.empty());
}

TEST(Star, OnlyASeedCollectsALeafAndEachLeafCountsOnce) {
    Drop d([](SceneObject& l) {
        auto crate = std::make_unique<SceneObject>("Crate");
        // The crate starts right above CrateLeaf, at the same x, so its fall takes it through the
        // leaf.
        crate->transform().SetPosition({-4, 3, 0});
        crate->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 1};
        crate->AddComponent<Rigidbody>()->freezePositionZ = true;
        l.AddChild(std::move(crate));
        l.AddChild(test::MakeLeaf("CrateLeaf", {-4, 1, 0}));
        l.AddChild(test::MakeLeaf("SeedLeaf", {4, 1, 0}));
        l.AddChild(test::MakeSeed("A", {{4, 8, 0}, false}));
        l.AddChild(test::MakeSeed("B", {{5, 8, 0}, false}));
        l.AddChild(test::MakeGround("Ground", {0, -2, 0}, {12, 1, 1}));
    });
    d.w.host.RunFor(1.5);
    EXPECT_TRUE(d.w.Find("CrateLeaf")) << "a body without the Seed tag passes through";
    // Zero also means that neither seed has collected SeedLeaf yet, so the triggers sent by hand
    // below are its first.
    EXPECT_EQ(d.w.gm->GetCollectStarOnLevel(), 0);

    // Two seeds entering in one physics step (or steps of one frame): the leaf goes at the end of
    // the frame, and only the first counts.
    SceneObject* leaf = d.w.Find("SeedLeaf");
    auto* star = leaf->GetComponent<Star>();
    for (const char* seed : {"A", "B"}) {
        SceneObject* s = d.w.Find(seed);
        // No frame runs between the two calls, so the leaf and its Star still exist when the
        // second seed is reported.
        star->OnTrigger(TriggerEvent{s, s->GetComponent<Collider>()});
    }
    EXPECT_EQ(d.w.gm->GetCollectStarOnLevel(), 1);
    d.w.host.Step();
    EXPECT_FALSE(d.w.Find("SeedLeaf"));
}

TEST(Star, TwoLeavesInQuickSuccessionGiveTwoEffectsEachLivingItsOwnTime) {
    Drop d([](SceneObject& l) {
        SeedOptions options{{0, 3, 0}};
        options.collectEffect = true;
        l.AddChild(test::MakeSeed("Seed", options));
        l.AddChild(test::MakeLeaf("Upper", {0, 0.6f, 0}));
        l.AddChild(test::MakeLeaf("Lower", {0, 0, 0}));
        l.AddChild(test::MakeGround("Ground", {0, -3, 0}, {4, 1, 1}));
    });
    SceneObject* seed = d.w.Find("Seed");
    auto effects = [&] {
        int n = 0;
        // The designer's hidden effect has the same name as the running ones, so the active check
        // keeps it out of the count; the destroyed check leaves out effects that are still listed
        // as children.
        for (auto& c : seed->children()) n += (c->name == "CollectStar" && c->activeSelf() && !c->IsDestroyed()) ? 1 : 0;
        return n;
    };
    EXPECT_FALSE(seed->Find("CollectStar")->activeSelf()) << "the designer's effect is hidden";
    Ref<SceneObject> upper = d.w.Find("Upper"), lower = d.w.Find("Lower");
    ASSERT_TRUE(d.w.RunUntil([&] { return !upper; }, 3));
    const double firstAt = Time::time();
    EXPECT_EQ(effects(), 1);
    ASSERT_TRUE(d.w.RunUntil([&] { return !lower; }, 1));
    const double secondAt = Time::time();
    // Both effects can be seen together only if the gap is shorter than one effect's life, so the
    // count of 2 below depends on this.
    ASSERT_LT(secondAt - firstAt, 0.2) << "the second leaf comes before the first effect is over";
    EXPECT_EQ(effects(), 2);
    EXPECT_EQ(d.w.gm->GetCollectStarOnLevel(), 2);
    // The result of RunUntil is not needed: a timeout would leave the clock far from the expected
    // 0.2 and fail the next check. The first drop below 2 is the end of the older effect.
    d.w.RunUntil([&] { return effects() < 2; }, 1);
    // Time is seen once a frame, so the end may be noticed up to one frame late; the tolerance is
    // that frame plus a little for rounding.
    EXPECT_NEAR(Time::time() - firstAt, 0.2, d.w.host.delta() + 1e-6);
    d.w.RunUntil([&] { return effects() == 0; }, 1);
    EXPECT_NEAR(Time::time() - secondAt, 0.2, d.w.host.delta() + 1e-6);
}

TEST(Star, ALeafCollectedWhilePlayIsOffGoesButIsNotCounted) {
    Drop d([](SceneObject& l) {
        l.AddChild(test::MakeSeed("Seed", {{0, 3, 0}}));
        l.AddChild(test::MakeLeaf("Leaf", {0, 1, 0}));
        l.AddChild(test::MakeGround("Ground", {0, -2, 0}, {4, 1, 1}));
    });
    // Play is switched off after the level has started and before any frame runs, so the whole
    // fall happens with it off.
    d.w.gm->SetEnableGame(false);
    Ref<SceneObject> leaf = d.w.Find("Leaf");
    ASSERT_TRUE(d.w.RunUntil([&] { return !leaf; }, 3));
    EXPECT_EQ(d.w.gm->GetCollectStarOnLevel(), 0);
}

TEST(Ground, WithoutATreeTemplateStillPlacesAnEmptyRootThatGoesWithIt) {
    LevelWorld w;
    SceneObject* g = w.host.scene().Adopt(test::MakeGround("Ground", {0, 0, 0}, {2, 1, 1}));
    auto* ground = g->GetComponent<Ground>();
    w.host.Step();
    ground->SeedComplete({1, 2, 3});
    ASSERT_EQ(w.Trees().size(), 1u);
    // x and z are those of the reported landing point, but the height is 1.25 and not the reported
    // 2.
    EXPECT_EQ(w.Trees()[0]->transform().position(), Vec3(1, 1.25f, 3));
    EXPECT_TRUE(w.Trees()[0]->children().empty());
    // A second landing reported by another caller than the contact hook keeps both trees, and
    // both go with the ground.
    ground->SeedComplete({4, 2, 3});
    EXPECT_EQ(w.Trees().size(), 2u);
    // Only the ground is destroyed; one frame later both roots must be gone with it.
    w.host.scene().Destroy(g);
    w.host.Step();
    EXPECT_TRUE(w.Trees().empty());
}

}  // namespace
}  // namespace grove
