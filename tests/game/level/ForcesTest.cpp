// Jump pads, fans and out-of-bounds volumes with real bodies: the pad's kick, the fan's 1/d push
// along its single ray (shielded by what it meets first), and the volume's restart or removal.
#include <gtest/gtest.h>

#include "game/level/LevelKit.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/SphereCollider.h"
#include "level/Fan.h"
#include "level/Jump.h"
#include "level/Out.h"

namespace grove {
namespace {
using test::LevelWorld;

// One physics step a frame, so that a push can be read after exactly one step.
constexpr float kStep = 0.02f;

// Gravity is off by default, so that a velocity read after a step comes only from the part under
// test.
SceneObject* PlaceSeed(LevelWorld& w, Vec3 at, bool gravity = false) {
    SceneObject* seed = w.host.scene().Adopt(test::MakeSeed("Seed", {at}));
    seed->GetComponent<Rigidbody>()->useGravity = gravity;
    return seed;
}

// The angle is handed on as given, without normalising, because its length scales the push.
SceneObject* PlaceFan(LevelWorld& w, Vec3 at, Vec2 angle, float force = 1) {
    SceneObject* fan = w.host.scene().CreateObject("Fan");
    fan->transform().SetPosition(at);
    auto* f = fan->AddComponent<Fan>();
    f->AngleFan = angle;
    f->ForceFan = force;
    return fan;
}

TEST(Jump, AddsForceToTheSeedsVerticalVelocityOnly) {
    struct Case {
        Vec3 before;
        float force;
        Vec3 after;
    };
    // The new y is the old y plus Force: -3 + 5 = 2, -3 + 1 = -2, 0 + 2.5 = 2.5. In the second
    // case the force is smaller than the fall, so the seed keeps falling, more slowly, and its
    // sideways 1.5 is untouched.
    const Case cases[] = {{{0, -3, 0}, 5, {0, 2, 0}}, {{1.5f, -3, 0}, 1, {1.5f, -2, 0}}, {{0, 0, 0}, 2.5f, {0, 2.5f, 0}}};
    for (const Case& c : cases) {
        LevelWorld w(kStep);
        SceneObject* seed = PlaceSeed(w, {0, 5, 0});
        SceneObject* pad = w.host.scene().CreateObject("Pad");
        pad->AddComponent<BoxCollider>();
        auto* jump = pad->AddComponent<Jump>();
        jump->Force = c.force;
        w.host.Step();
        auto* body = seed->GetComponent<Rigidbody>();
        // Set after the step and read back without another one, so no physics can change the
        // velocity between the two.
        body->SetVelocity(c.before);
        jump->OnContact(Contact{seed, seed->GetComponent<SphereCollider>(), {}, {}});
        EXPECT_EQ(body->velocity(), c.after);
    }
}

TEST(Jump, ASeedFallingOnThePadIsKickedUpAndABlockIsNot) {
    LevelWorld w(kStep);
    // Two equal pads, 2 wide and 4 apart, let the seed and the crate fall in the same run under
    // the same conditions.
    for (float x : {0.0f, 4.0f}) {
        SceneObject* pad = w.host.scene().CreateObject("Pad");
        pad->transform().SetPosition({x, 0, 0});
        pad->AddComponent<BoxCollider>()->size = {2, 0.5f, 1};
        pad->AddComponent<Jump>()->Force = 8;
    }
    SceneObject* seed = PlaceSeed(w, {0, 2, 0}, /*gravity=*/true);
    SceneObject* crate = w.host.scene().CreateObject("Crate");
    crate->transform().SetPosition({4, 2, 0});
    crate->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 1};
    crate->AddComponent<Rigidbody>()->freezePositionZ = true;

    float seedTop = 0, crateTop = 0;
    // 150 steps of 0.02 s make 3 s. The highest upward speed is kept along the way, because
    // gravity has worn the kick down again by the time a single late reading would be taken.
    for (int i = 0; i < 150; ++i) {
        w.host.Step();
        seedTop = std::max(seedTop, seed->GetComponent<Rigidbody>()->velocity().y);
        crateTop = std::max(crateTop, crate->GetComponent<Rigidbody>()->velocity().y);
    }
    EXPECT_GT(seedTop, 6.0f) << "kicked upwards by about Force";
    EXPECT_LT(crateTop, 1.0f) << "a body without the Seed tag is not kicked";
}

TEST(Fan, PushesTheFirstSeedOnItsRayByAngleTimesForceOverDistance) {
    struct Case {
        const char* name;
        Vec2 angle;
        float force;
        float distance;  // from the fan to the seed's surface along the ray
        Vec3 push;       // velocity gained in one step
    };
    // The push is angle times force over distance: 1 / 2 = 0.5, 1 / 0.5 = 2, 2 / 2 = 1, 3 / 2 =
    // 1.5. It is added to the velocity whole, not scaled by the step length. At 0.0005 the
    // quotient would be 2000, but the seed gets nothing.
    const Case cases[] = {
        {"up, 2 away", {0, 1}, 1, 2, {0, 0.5f, 0}},
        {"up, 0.5 away", {0, 1}, 1, 0.5f, {0, 2, 0}},
        {"unnormalised (0, 2) pushes twice as hard", {0, 2}, 1, 2, {0, 1, 0}},
        {"sideways with ForceFan 3", {1, 0}, 3, 2, {1.5f, 0, 0}},
        {"closer than a hair: no push", {0, 1}, 1, 0.0005f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w(kStep);
        // Normalised only to place the seed; the fan gets the raw angle.
        Vec3 dir = Vec3{c.angle.x, c.angle.y, 0}.Normalized();
        PlaceFan(w, {0, 0, 0}, c.angle, c.force);
        // Distance counts to the seed's surface, and its radius is 0.5, so a distance of 2 puts
        // the centre at 2.5.
        SceneObject* seed = PlaceSeed(w, dir * (c.distance + 0.5f));
        w.host.Step();
        Vec3 v = seed->GetComponent<Rigidbody>()->velocity();
        EXPECT_NEAR(v.x, c.push.x, 1e-4);
        EXPECT_NEAR(v.y, c.push.y, 1e-4);
        EXPECT_EQ(v.z, 0.0f);
    }
}

TEST(Fan, ABlockOnTheRayShieldsTheSeedAndATriggerDoesNot) {
    LevelWorld w(kStep);
    PlaceFan(w, {0, 0, 0}, {0, 1});
    PlaceFan(w, {5, 0, 0}, {0, 1});
    SceneObject* shielded = PlaceSeed(w, {0, 3, 0});
    SceneObject* open = PlaceSeed(w, {5, 3, 0});
    SceneObject* wall = w.host.scene().CreateObject("Wall");
    wall->transform().SetPosition({0, 1, 0});
    wall->AddComponent<BoxCollider>();
    SceneObject* leafLike = w.host.scene().CreateObject("Volume");
    leafLike->transform().SetPosition({5, 1, 0});
    // The trigger flag is the only difference between the two columns, so it alone decides whether
    // the ray goes on to the seed.
    leafLike->AddComponent<BoxCollider>()->isTrigger = true;
    w.host.Step();
    EXPECT_EQ(shielded->GetComponent<Rigidbody>()->velocity(), Vec3(0, 0, 0));
    EXPECT_GT(open->GetComponent<Rigidbody>()->velocity().y, 0.0f);
}

TEST(Fan, KeepsPushingEveryStepWhileTheSeedStaysOnTheRay) {
    LevelWorld w(kStep);
    PlaceFan(w, {0, 0, 0}, {0, 1});
    SceneObject* seed = PlaceSeed(w, {0, 2.5f, 0});
    w.host.Step();
    float first = seed->GetComponent<Rigidbody>()->velocity().y;
    w.host.Step();
    float second = seed->GetComponent<Rigidbody>()->velocity().y;
    // The first push is 1 / 2 = 0.5, which moves the seed by 0.5 * 0.02 = 0.01. The second is then
    // 1 / 2.01, about 0.4975. A push still reckoned from the old distance would be 0.0025 off,
    // more than the tolerance of 0.001.
    EXPECT_NEAR(second - first, 1.0f / (2.0f + first * kStep), 1e-3) << "1/d at the new distance";
}

// A trigger volume 4 high around y = -10, so its top is at -8. Bodies that start at -4 fall into
// it after a few units, and being a trigger it does not stop them.
struct OutFixture {
    LevelWorld w{kStep};
    SceneObject* volume = nullptr;
    OutFixture() {
        volume = w.host.scene().CreateObject("Bounds");
        volume->transform().SetPosition({0, -10, 0});
        volume->AddComponent<BoxCollider>()->size = {40, 4, 4};
        volume->GetComponent<BoxCollider>()->isTrigger = true;
        volume->AddComponent<Out>();
    }
};

TEST(Out, AFallingBlockIsDestroyedWithItsChildren) {
    OutFixture f;
    SceneObject* crate = f.w.host.scene().CreateObject("Crate");
    crate->transform().SetPosition({0, -4, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>()->freezePositionZ = true;
    // References turn empty when their object goes, so the test can wait on them, where raw
    // pointers would dangle.
    Ref<SceneObject> piece = f.w.host.scene().CreateObject("Piece", crate);
    Ref<SceneObject> ref = crate;
    ASSERT_TRUE(f.w.RunUntil([&] { return !ref; }, 3));
    EXPECT_FALSE(piece);
    EXPECT_TRUE(f.w.ui->calls.empty());
}

TEST(Out, SeedsAskForARestartAndTwoAtOnceStartOne) {
    OutFixture f;
    // Both seeds start at the same height and fall alike, so they reach the volume in the same
    // step; 6 apart, they do not touch each other.
    SceneObject* a = PlaceSeed(f.w, {-3, -4, 0}, true);
    SceneObject* b = PlaceSeed(f.w, {3, -4, 0}, true);
    Ref<SceneObject> ra = a, rb = b;
    ASSERT_TRUE(f.w.RunUntil([&] { return f.w.ui->calls.size() == 2; }, 3));
    EXPECT_EQ(f.w.ui->Names(), (std::vector<std::string>{"RestartGame", "RestartGame"}));
    EXPECT_EQ(f.w.ui->calls[0].time, f.w.ui->calls[1].time) << "the same moment";
    EXPECT_EQ(f.w.ui->restartsStarted, 1) << "the second request meets the running restart";
    // A destruction takes effect only at the end of a frame, so one more step is run before the
    // seeds are checked.
    f.w.host.Step();
    EXPECT_TRUE(ra && rb) << "seeds are not destroyed by the volume";
}

}  // namespace
}  // namespace grove
