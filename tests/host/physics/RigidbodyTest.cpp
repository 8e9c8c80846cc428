// Bodies through the headless host: falling and resting, velocities set by code, frozen axes,
// bodies whose support goes away, kinematic bodies moved by code, clones, bad designer values,
// and determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "host/runtime/Log.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Template.h"
#include "PhysicsScene.h"

namespace grove {
namespace {
using test::AddBox;
using test::AddSphere;
using test::Body;

// Lets bodies move through simulated time and checks where they end up, how fast they go, whether
// they sleep and what is logged. Each test builds a scene with the shared helpers, advances it
// with Step, RunFor or RunUntil, and reads the transforms and the Rigidbody. Several wait for a
// body to fall asleep first, because the change under test must then wake it. Pusher sets a
// velocity from inside a physics step, and RunStackScene gives the last test the same scene twice.
TEST(Rigidbody, SphereFallsOntoABoxAndComesToRestOnIt) {
    HeadlessHost host;
    AddBox(host.scene(), "Ground", {0, 0, 0}, {4, 1, 4});
    SceneObject* ball = AddSphere(host.scene(), "Ball", {0, 3, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    host.RunFor(0.5);
    // The drop is about 1.23, so the ball is near y 1.77 and still clear of the box. The tolerance
    // leaves room for motion in discrete steps.
    EXPECT_NEAR(ball->transform().position().y, 3 - 0.5 * 9.81 * 0.25, 0.1) << "falls under gravity";
    EXPECT_LT(rb->velocity().y, -4);
    ASSERT_TRUE(host.RunUntil([&] { return rb->IsSleeping(); }, 6.0)) << "settles and goes to sleep";
    // Box top 0.5 plus radius 0.5.
    EXPECT_NEAR(ball->transform().position().y, 1.0, 0.01) << "rests on the box's top face";
    EXPECT_NEAR(ball->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(rb->velocity().Length(), 0, 1e-3);
}

TEST(Rigidbody, OffCentreColliderRestsWhereItsCentreSays) {
    HeadlessHost host;
    AddBox(host.scene(), "Ground", {0, 0, 0}, {4, 1, 4});
    SceneObject* ball = AddSphere(host.scene(), "Ball", {0, 4, 0});
    // The sphere's lowest point is now 1.5 below the object, so on a top face at 0.5 the object
    // itself rests at y 2.
    ball->GetComponent<SphereCollider>()->center = {0, -1, 0};
    // If the body could tip, the offset centre would swing round and the object's height would no
    // longer be 2.
    ball->GetComponent<Rigidbody>()->freezeRotationX = ball->GetComponent<Rigidbody>()->freezeRotationZ = true;
    host.RunFor(3);
    EXPECT_NEAR(ball->transform().position().y, 2.0, 0.02);
}

// Sets a velocity in the physics-step hook of the step it is told to act in.
class Pusher : public Component {
public:
    Vec3 push{};
    bool armed = false;
    void OnPhysicsStep() override {
        if (!armed) return;
        // Cleared as the push is made, so one arming gives one push, and a test can watch the flag
        // to learn that the hook has run.
        armed = false;
        GetComponent<Rigidbody>()->SetVelocity(push);
    }
};

TEST(Rigidbody, VelocitySetInAPhysicsStepHookChangesTheMotion) {
    HeadlessHost host;
    AddBox(host.scene(), "Ground", {0, 0, 0}, {40, 1, 4});
    SceneObject* ball = AddSphere(host.scene(), "Ball", {0, 1, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    auto* pusher = ball->AddComponent<Pusher>();
    ASSERT_TRUE(host.RunUntil([&] { return rb->IsSleeping(); }, 6.0));

    // A sleeping body must not drop the velocity: it is woken with it.
    pusher->push = {0, 5, 0};
    pusher->armed = true;
    ASSERT_TRUE(host.RunUntil([&] { return !pusher->armed; }, 0.1));
    EXPECT_GT(rb->velocity().y, 4.5);
    host.RunFor(0.25);
    // The ball left from y 1, so it should be near 1.94 by now; one that had stayed asleep would
    // still be at 1.
    EXPECT_GT(ball->transform().position().y, 1.6) << "rises about 1.25 - 0.3 above its rest";

    // Without gravity a set velocity carries on unchanged.
    rb->useGravity = false;
    // The push replaces the whole velocity, including the upward speed of about 2.5 that is left.
    // The ball then glides above the ground, where no friction can slow it.
    pusher->push = {2, 0, 0};
    pusher->armed = true;
    ASSERT_TRUE(host.RunUntil([&] { return !pusher->armed; }, 0.1));
    const float x0 = ball->transform().position().x;
    host.RunFor(1.0);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-3);
    EXPECT_NEAR(ball->transform().position().x - x0, 2, 0.05);
}

TEST(Rigidbody, FrozenAxesHoldAgainstContactsAndSetVelocities) {
    // The free run is the control: it must drift along z, or the frozen run would prove nothing.
    for (bool frozen : {true, false}) {
        SCOPED_TRACE(frozen ? "frozen" : "free");
        HeadlessHost host;
        // A ramp tilted about x and z, so a landing ball is pushed along z and set spinning.
        SceneObject* ramp = AddBox(host.scene(), "Ramp", {0, 0, 0}, {6, 1, 6});
        ramp->transform().SetEulerAngles({25, 0, 20});
        SceneObject* ball = AddBox(host.scene(), "Crate", {0, 3, 0}, {0.6f, 0.6f, 0.6f}, Body::Dynamic);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->freezePositionZ = rb->freezeRotationX = rb->freezeRotationY = frozen;
        host.Step();
        // Asks for motion along z and spin about x and y, just the axes that are frozen, so both
        // the set velocities and the ramp's push are tested.
        rb->SetVelocity({1, 0, 2});
        rb->SetAngularVelocity({3, 3, 3});
        host.RunFor(1.5);
        Vec3 p = ball->transform().position();
        Vec3 euler = ball->transform().eulerAngles();
        if (frozen) {
            // Compared exactly, because a frozen axis must not gather even a tiny drift.
            EXPECT_EQ(p.z, 0.0f);
            EXPECT_EQ(rb->velocity().z, 0.0f);
            EXPECT_EQ(rb->angularVelocity().x, 0.0f);
            EXPECT_EQ(rb->angularVelocity().y, 0.0f);
            // Shifting by 1 before the wrap and back after it lets an angle just under 360 count
            // as near 0: 359.9995 becomes 0.9995, then -0.0005.
            EXPECT_NEAR(Mathf::Repeat360(euler.x + 1) - 1, 0, 1e-3);
            EXPECT_NEAR(Mathf::Repeat360(euler.y + 1) - 1, 0, 1e-3);
        } else {
            EXPECT_GT(std::fabs(p.z), 0.5f) << "the scene does push along z";
        }
    }
}

TEST(Rigidbody, TakingTheSupportFromUnderASleepingBallLetsItFall) {
    enum class Take { KinematicRemoved, StaticRemoved, StaticMovedAway };
    for (Take take : {Take::KinematicRemoved, Take::StaticRemoved, Take::StaticMovedAway}) {
        SCOPED_TRACE(int(take));
        HeadlessHost host;
        SceneObject* block = AddBox(host.scene(), "Block", {0, 0, 0}, {2, 1, 2},
                                    take == Take::KinematicRemoved ? Body::Kinematic : Body::None);
        SceneObject* ball = AddSphere(host.scene(), "Ball", {0, 1.2f, 0});
        auto* rb = ball->GetComponent<Rigidbody>();
        ASSERT_TRUE(host.RunUntil([&] { return rb->IsSleeping(); }, 8.0)) << "a still block lets the ball sleep";
        // Taken while block and ball are both in the world, to compare with after the removal.
        const int before = test::World(host).CollisionObjectCount();

        if (take == Take::StaticMovedAway) {
            // The block is 2 wide, so it now spans x 4 to 6 and nothing is left under the ball at
            // 0.
            block->transform().Translate({5, 0, 0});
        } else {
            host.scene().Destroy(block->GetComponent<BoxCollider>());
            // Only the kinematic block has a body to destroy. Its collider and body make up one
            // collision object, so the count drops by one in both removal cases.
            if (Rigidbody* b = block->GetComponent<Rigidbody>()) host.scene().Destroy(b);
        }
        host.Step();
        if (take != Take::StaticMovedAway) {
            EXPECT_EQ(test::World(host).CollisionObjectCount(), before - 1) << "the block left the world in the same frame";
        }
        host.RunFor(1.0);
        // One second of free fall is about 4.9, from y 1 to about -3.9; a ball left asleep would
        // stay at 1.
        EXPECT_LT(ball->transform().position().y, -2);
    }
}

TEST(Rigidbody, KinematicBodyMovedByCodeCarriesWhatRestsOnIt) {
    HeadlessHost host;
    SceneObject* lift = AddBox(host.scene(), "Lift", {0, 0, 0}, {3, 1, 3}, Body::Kinematic);
    // Placed exactly at its rest height, lift top 0.5 plus radius 0.5, so it has no drop to settle
    // from.
    SceneObject* ball = AddSphere(host.scene(), "Ball", {0, 1, 0});
    host.RunFor(2.5);  // asleep by now
    // Sixty moves of 1/60 raise the lift by 1, which should take the ball from y 1 to 2.
    for (int i = 0; i < 60; ++i) {
        lift->transform().Translate({0, 1.0f / 60, 0});
        host.Step();
    }
    EXPECT_NEAR(lift->transform().position().y, 1, 1e-4) << "a kinematic body is not moved by physics";
    EXPECT_NEAR(ball->transform().position().y, 2, 0.05);
}

TEST(Rigidbody, BodyOfAPlacedCloneStartsAtThePlacement) {
    HeadlessHost host;
    // The seed is never placed, so a body that took its position from the template would not start
    // at the clone's 5, 7.
    auto root = std::make_unique<SceneObject>("Seed");
    root->AddComponent<Rigidbody>();
    root->AddComponent<SphereCollider>();
    Template tpl("seed.json", std::move(root));
    SceneObject* clone = host.scene().Instantiate(tpl, {5, 7, 0}, Quat::Identity());
    host.Step();
    Vec3 p = clone->transform().position();
    EXPECT_FLOAT_EQ(p.x, 5);
    EXPECT_NEAR(p.y, 7, 0.02) << "one frame of falling from the placement, not from the origin";
}

TEST(Rigidbody, BadDesignerValuesAreReportedAndGiveAWorkingBody) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> spoil;
    };
    // NaN needs a case of its own because it compares false with everything, so a plain test for
    // mass <= 0 lets it through.
    const Case cases[] = {
        {"zero mass", [](SceneObject& o) { o.GetComponent<Rigidbody>()->mass = 0; }},
        {"negative mass", [](SceneObject& o) { o.GetComponent<Rigidbody>()->mass = -2; }},
        {"NaN mass", [](SceneObject& o) { o.GetComponent<Rigidbody>()->mass = std::nanf(""); }},
        {"negative radius", [](SceneObject& o) { o.GetComponent<SphereCollider>()->radius = -0.5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessHost host;
        AddBox(host.scene(), "Ground", {0, 0, 0}, {4, 1, 4});
        SceneObject* ball = AddSphere(host.scene(), "Ball", {0, 3, 0});
        // Spoiled before the first step, so the capture below takes in the report, whichever step
        // makes it.
        c.spoil(*ball);
        Log::StartCapture();
        host.RunFor(3);
        auto lines = Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u) << "one line, not one a step";
        EXPECT_EQ(lines[0].subsystem, "PHYSICS");
        EXPECT_NE(lines[0].text.find("Ball"), std::string::npos);
        // The same rest height for all cases means that the negative radius too ends up acting as
        // 0.5.
        EXPECT_NEAR(ball->transform().position().y, 1.0, 0.02) << "falls and rests as a sound body would";
    }
}

// A level-like scene: stacks of boxes and a few balls knocked into them.
std::vector<float> RunStackScene() {
    HeadlessHost host;
    AddBox(host.scene(), "Ground", {0, -0.5f, 0}, {30, 1, 4});
    // The order matters: the 15 boxes take indices 0 to 14, stack by stack, and the balls 15 to
    // 17. The velocities below and the test's check on the result both count on it.
    std::vector<SceneObject*> bodies;
    // Stacks stand at x 0, 2 and 4, with box centres from y 0.5 to 4.5, so each box starts just
    // touching what is under it.
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < 5; ++i) bodies.push_back(AddBox(host.scene(), "Box", {s * 2.0f, 0.5f + i * 1.0f, 0}, {1, 1, 1}, Body::Dynamic));
    for (int i = 0; i < 3; ++i) bodies.push_back(AddSphere(host.scene(), "Ball", {-4.0f - i, 2.0f + i, 0}));
    for (SceneObject* b : bodies) b->GetComponent<Rigidbody>()->freezePositionZ = true;
    host.Step();
    for (int i = 0; i < 3; ++i) bodies[15 + i]->GetComponent<Rigidbody>()->SetVelocity({8, 1, 0});
    host.RunFor(4);
    std::vector<float> out;
    for (SceneObject* b : bodies) {
        Vec3 p = b->transform().position();
        Quat q = b->transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST(Rigidbody, TwoRunsOfTheSameSceneGiveBitIdenticalPlacements) {
    std::vector<float> a = RunStackScene();
    std::vector<float> b = RunStackScene();
    ASSERT_EQ(a.size(), b.size());
    // Compares bits, not values, so even 0.0 against -0.0 would count as a difference.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    bool knocked = false;  // a run where nothing moved would prove nothing
    // Each body has seven floats, x first, and k / 5 is a whole-number division that gives the
    // stack. Box 7 has its x at a[49] and started at 2 * 1 = 2.
    for (int k = 0; k < 15; ++k) knocked |= std::fabs(a[7 * k] - 2.0f * float(k / 5)) > 0.1f;
    EXPECT_TRUE(knocked);
}

}  // namespace
}  // namespace grove
