// Contact and trigger hooks through the headless host: once per beginning, on both objects,
// again after a separation; not for disabled colliders; and colliders or bodies removed from
// inside a hook.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace grove {
namespace {
using test::AddBox;
using test::AddSphere;
using test::Body;
using test::HookProbe;

// The ball starts 2 units above its resting height of 1, the ground's top at 0.5 plus its radius.
// It lands within the first second, and the rest of the run shows that lying there reports nothing
// more.
TEST(Contact, LandingRunsTheContactHookOnceOnBothObjects) {
    HeadlessHost host;
    SceneObject* ground = AddBox(host.scene(), "Ground", {0, 0, 0}, {6, 1, 6});
    // A kinematic block sunk into the static ground: no body there can move, so no hook.
    SceneObject* block = AddBox(host.scene(), "Block", {2, 0.4f, 0}, {1, 1, 1}, Body::Kinematic);
    SceneObject* ball = AddSphere(host.scene(), "Ball", {0, 3, 0});
    auto* on_ground = ground->AddComponent<HookProbe>();
    auto* on_block = block->AddComponent<HookProbe>();
    auto* on_ball = ball->AddComponent<HookProbe>();
    host.RunFor(3);

    // These are assertions that end the test, because the first entry of each list is read below.
    ASSERT_EQ(on_ball->contacts.size(), 1u);
    ASSERT_EQ(on_ground->contacts.size(), 1u);
    EXPECT_TRUE(on_block->contacts.empty());
    const Contact& b = on_ball->contacts[0];
    const Contact& g = on_ground->contacts[0];
    EXPECT_EQ(b.other.get(), ground);
    EXPECT_EQ(b.otherCollider.get(), ground->GetComponent<BoxCollider>());
    EXPECT_EQ(g.other.get(), ball);
    EXPECT_EQ(g.otherCollider.get(), ball->GetComponent<SphereCollider>());
    // Dropped 2 units: about 6.3 units a second at the impact, as the hooks see it.
    EXPECT_LT(g.relativeVelocity.y, -5.5f) << "the ball relative to the ground";
    EXPECT_GT(b.relativeVelocity.y, 5.5f) << "the ground relative to the ball";
    // The contact lies on the ground's upper face, half its height of 1 above its centre at 0.
    EXPECT_NEAR(g.point.y, 0.5f, 0.05f);
    EXPECT_NEAR(g.point.x, 0, 0.05f);
}

TEST(Contact, PairThatSeparatesAndMeetsAgainIsToldAgain) {
    HeadlessHost host;
    SceneObject* ground = AddBox(host.scene(), "Ground", {0, 0, 0}, {6, 1, 6});
    // At y 1 the ball already rests on the ground, so the first contact begins without a fall.
    SceneObject* ball = AddSphere(host.scene(), "Ball", {0, 1, 0});
    auto* probe = ball->AddComponent<HookProbe>();
    host.RunFor(1);
    ASSERT_EQ(probe->contacts.size(), 1u);
    host.RunFor(2);
    EXPECT_EQ(probe->contacts.size(), 1u) << "resting is not a new beginning";

    // The ground refreshed as a scale animation does, every frame: off and on again, then a
    // slightly new size. The ball stays in touch, so nothing begins.
    auto* box = ground->GetComponent<BoxCollider>();
    for (int i = 0; i < 30; ++i) {
        // Both switches happen with no step between them, so the simulation never runs with the
        // collider off.
        box->SetEnabled(false);
        box->SetEnabled(true);
        // The scale grows from 1 to 1.29 over the loop, so the collider's size changes from one
        // frame to the next while the ball stays on it.
        ground->transform().SetLocalScale({1 + 0.01f * i, 1, 1});
        host.Step();
    }
    EXPECT_EQ(probe->contacts.size(), 1u) << "a refreshed collider still touching is no new beginning";

    // At 4 units a second the ball rises about 0.8 units and is back in under a second, so two
    // seconds hold exactly one new landing.
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 4, 0});
    host.RunFor(2);
    EXPECT_EQ(probe->contacts.size(), 2u);
}

// The same fall is run with the trigger working, with its collider switched off and with its
// object hidden. The ground's contact is expected every time, which proves that the hooks still
// run when no trigger is told.
TEST(Trigger, SpherePassingThroughATriggerBoxIsReportedOnceToBoth) {
    enum class Off { None, ComponentSwitch, HiddenObject };
    for (Off off : {Off::None, Off::ComponentSwitch, Off::HiddenObject}) {
        // Adds the variant to the message of a failure, which would otherwise not say which of the
        // three runs it came from.
        SCOPED_TRACE(int(off));
        HeadlessHost host;
        AddBox(host.scene(), "Ground", {0, -4, 0}, {6, 1, 6});
        SceneObject* leaf = AddBox(host.scene(), "Leaf", {0, 0, 0}, {2, 0.5f, 2}, Body::None, true);
        SceneObject* ball = AddSphere(host.scene(), "Ball", {0, 3, 0});
        auto* on_leaf = leaf->AddComponent<HookProbe>();
        auto* on_ball = ball->AddComponent<HookProbe>();
        // Both ways of switching off are applied before the first step, so the trigger is never in
        // force during the fall.
        if (off == Off::ComponentSwitch) leaf->GetComponent<BoxCollider>()->SetEnabled(false);
        if (off == Off::HiddenObject) leaf->SetActive(false);
        host.RunFor(3);

        EXPECT_LT(ball->transform().position().y, -3) << "a trigger does not hold the ball up";
        ASSERT_EQ(on_ball->contacts.size(), 1u) << "the ground, once";
        EXPECT_EQ(on_ball->contacts[0].other->name, "Ground");
        EXPECT_TRUE(on_leaf->contacts.empty());
        if (off != Off::None) {
            EXPECT_TRUE(on_leaf->triggers.empty());
            EXPECT_TRUE(on_ball->triggers.empty());
            // The checks below read the first trigger of each list, and these variants have none.
            continue;
        }
        ASSERT_EQ(on_leaf->triggers.size(), 1u);
        EXPECT_EQ(on_leaf->triggers[0].other.get(), ball);
        EXPECT_EQ(on_leaf->triggers[0].otherCollider.get(), ball->GetComponent<SphereCollider>());
        ASSERT_EQ(on_ball->triggers.size(), 1u);
        EXPECT_EQ(on_ball->triggers[0].other.get(), leaf);
    }
}

TEST(Contact, BodyDestroyedInItsOwnContactHookStopsAndLeavesTheWorld) {
    HeadlessHost host;
    AddBox(host.scene(), "Ground", {0, 0, 0}, {6, 1, 6});
    SceneObject* seed = AddSphere(host.scene(), "Seed", {0, 3, 0});
    auto* probe = seed->AddComponent<HookProbe>();
    Vec3 landed{};
    int objects_in_hook = 0;
    probe->onContact = [&](const Contact&) {
        // As a seed lands: its body and collider go (the components, not the object).
        host.scene().Destroy(seed->GetComponent<Rigidbody>());
        host.scene().Destroy(seed->GetComponent<SphereCollider>());
        // The position inside the hook is kept to be compared exactly later, so even a small
        // movement after the landing would show.
        landed = seed->transform().position();
        // Destroying the components does not remove them at once: the count taken here still
        // includes the body, and the check after the frame expects one less.
        objects_in_hook = test::World(host).CollisionObjectCount();
    };
    // The run stops with the frame in which the hook ran, so the next line sees the world before
    // another frame could have cleaned up.
    ASSERT_TRUE(host.RunUntil([&] { return !probe->contacts.empty(); }, 3));
    EXPECT_EQ(test::World(host).CollisionObjectCount(), objects_in_hook - 1) << "gone in the frame of the hook";
    EXPECT_EQ(seed->GetComponent<Rigidbody>(), nullptr);
    // A further second gives a body that was still simulated time to fall away from the landing
    // place.
    host.RunFor(1);
    EXPECT_EQ(seed->transform().position(), landed) << "no longer falls, not even in the rest of that frame";
    EXPECT_EQ(probe->contacts.size(), 1u);
}

// The balls are mirrored about the middle of the ground and dropped from the same height, so that
// both contacts begin in one step and the first hook can affect the second.
TEST(Contact, ColliderRemovedInAHookGetsNoLaterBeginningsOfTheSameStep) {
    HeadlessHost host;
    SceneObject* ground = AddBox(host.scene(), "Ground", {0, 0, 0}, {8, 1, 4});
    SceneObject* left = AddSphere(host.scene(), "Left", {-2, 3, 0});
    SceneObject* right = AddSphere(host.scene(), "Right", {2, 3, 0});
    auto* on_ground = ground->AddComponent<HookProbe>();
    auto* on_left = left->AddComponent<HookProbe>();
    auto* on_right = right->AddComponent<HookProbe>();
    // Both balls land in the same step; the first beginning takes the ground away.
    on_ground->onContact = [&](const Contact&) { ground->GetComponent<BoxCollider>()->SetEnabled(false); };
    host.RunFor(2);
    ASSERT_EQ(on_ground->contacts.size(), 1u);
    // The sum is compared because the order of the two pairs is not fixed here: either ball may be
    // the one that is told.
    EXPECT_EQ(on_left->contacts.size() + on_right->contacts.size(), 1u) << "only the pair that was told";
    EXPECT_LT(left->transform().position().y, -2) << "both fall through once the ground is gone";
    EXPECT_LT(right->transform().position().y, -2);
}

TEST(Contact, ObjectDestroyedInAHookLetsTheOtherBodyCarryOn) {
    HeadlessHost host;
    SceneObject* shelf = AddBox(host.scene(), "Shelf", {0, 0, 0}, {2, 0.2f, 2});
    SceneObject* ball = AddSphere(host.scene(), "Ball", {0, 2, 0});
    auto* probe = ball->AddComponent<HookProbe>();
    // The hook removes the other object as a whole while its contact is still being reported,
    // unlike the seed above, which removes its own components.
    probe->onContact = [&](const Contact& c) { host.scene().Destroy(c.other.get()); };
    host.RunFor(2);
    EXPECT_EQ(probe->contacts.size(), 1u);
    EXPECT_FALSE(host.scene().Find("Shelf"));
    // The ball meets the shelf after about half a second. Falling for the rest of the time, even
    // from a standstill, takes it about 10 units down, well past -5.
    EXPECT_LT(ball->transform().position().y, -5);
    (void)shelf;
}

TEST(Trigger, TriggerCarriedByABodyFollowsItAndIgnoresItsOwnBody) {
    HeadlessHost host;
    SceneObject* ground = AddBox(host.scene(), "Ground", {0, 0, 0}, {6, 1, 6});
    SceneObject* ball = AddSphere(host.scene(), "Ball", {0, 4, 0});
    // This is a second collider on the ball: the solid one with radius 0.5 carries it, and this
    // larger one around it only senses.
    auto* sensor = ball->AddComponent<SphereCollider>();
    sensor->radius = 1.5f;
    sensor->isTrigger = true;
    auto* on_ball = ball->AddComponent<HookProbe>();
    auto* on_ground = ground->AddComponent<HookProbe>();
    // In 0.3 seconds the ball falls less than half a unit, so the sensor is still far above the
    // ground and could only have reported its own body.
    host.RunFor(0.3);
    EXPECT_TRUE(on_ball->triggers.empty()) << "the sensor does not report the body that carries it";
    RaycastHit hit;
    // The last argument makes the ray stop at triggers too. Coming from above, it meets the sensor
    // at 1.5 over the ball's centre before the solid surface at 0.5.
    ASSERT_TRUE(test::World(host).Raycast({0, 10, 0}, {0, -1, 0}, PhysicsWorld::kUnlimited, hit, true));
    EXPECT_EQ(hit.collider.get(), sensor);
    EXPECT_NEAR(hit.point.y, ball->transform().position().y + 1.5f, 1e-3f) << "the sensor moves with the body";

    // The sensor reaches the ground's top when the ball is at y 2, before the solid sphere lands
    // at y 1. The trigger and the contact are therefore two separate beginnings, each counted
    // once.
    host.RunFor(2);
    ASSERT_EQ(on_ball->triggers.size(), 1u) << "the moving sensor enters the static ground";
    EXPECT_EQ(on_ball->triggers[0].other.get(), ground);
    ASSERT_EQ(on_ground->triggers.size(), 1u);
    EXPECT_EQ(on_ground->triggers[0].otherCollider.get(), sensor);
    EXPECT_EQ(on_ball->contacts.size(), 1u);
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.02f) << "the sensor does not hold the body up";
}

TEST(Contact, BodyWithTwoCollidersReportsTheOneThatTouched) {
    HeadlessHost host;
    SceneObject* ground = AddBox(host.scene(), "Ground", {0, 0, 0}, {8, 1, 4});
    SceneObject* bar = test::AddObject(host.scene(), "Bar", {0, 3, 0}, Body::Dynamic);
    // The two boxes share one body. The high one has its underside at y 2.5 and the low one at y
    // 2, so the low one leads by half a unit.
    auto* high = bar->AddComponent<BoxCollider>();
    high->center = {1, 0, 0};
    auto* low = bar->AddComponent<BoxCollider>();
    low->center = {-1, -0.5f, 0};
    auto* on_ground = ground->AddComponent<HookProbe>();
    RaycastHit hit;
    // The ray at x 1 passes only the high box, whose top is at 3.5: 10 - 3.5 = 6.5. No frame has
    // run yet, so the query must already know both colliders and their offsets.
    ASSERT_TRUE(test::World(host).Raycast({1, 10, 0}, {0, -1, 0}, PhysicsWorld::kUnlimited, hit));
    EXPECT_EQ(hit.collider.get(), high);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    // Stopping at the first contact keeps the check to the box that landed first, before the bar
    // can tip over onto the other one.
    ASSERT_TRUE(host.RunUntil([&] { return !on_ground->contacts.empty(); }, 2));
    EXPECT_EQ(on_ground->contacts[0].otherCollider.get(), low) << "the lower box lands first";
}

}  // namespace
}  // namespace grove
