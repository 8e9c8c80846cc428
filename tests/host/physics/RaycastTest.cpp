// 3D and 2D ray casts through the headless host: the nearest collider and its distance, trigger
// volumes passed through unless asked for, colliders the ray starts in, colliders taken out of
// the world, and changes made by code in the same frame.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"

namespace grove {
namespace {
using test::AddBox;
using test::AddSphere;
using test::Body;

// Casts rays into small scenes and compares the object hit and its distance with values worked out
// from the shapes' sizes. The 3D tests use Raycast on boxes and spheres, the 2D test Raycast2D on
// colliders it builds itself. One hit variable is reused within a scene, so each cast overwrites
// the result before it. Many casts follow a change with no Step between, which holds the world to
// answering from the scene as it is now.
constexpr float kInf = PhysicsWorld::kUnlimited;

TEST(Raycast, NearestOfTwoCollidersIsHitAndATriggerInFrontIsPassedThrough) {
    HeadlessHost host;
    AddBox(host.scene(), "Leaf", {2, 0, 0}, {1, 1, 1}, Body::None, true);
    AddBox(host.scene(), "Far", {10, 0, 0}, {1, 1, 1});
    // Near's surface is at 5 - 0.5 = 4.5, Leaf's face at 1.5 and Far's at 9.5. Far is added before
    // Near, so a cast that returned the first collider added would fail here.
    AddSphere(host.scene(), "Near", {5, 0, 0}, 0.5f, Body::Kinematic);
    PhysicsWorld& world = test::World(host);

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, kInf, hit));
    EXPECT_EQ(hit.object->name, "Near");
    EXPECT_EQ(hit.collider.get(), hit.object->GetComponent<SphereCollider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);

    ASSERT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, kInf, hit, /*includeTriggers=*/true));
    EXPECT_EQ(hit.object->name, "Leaf");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);

    // The nearest solid surface is at 4.5, so a limit of 4 finds nothing. The miss must also clear
    // hit.object, which still names Leaf from the cast before.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 4.0f, hit)) << "beyond maxDistance";
    EXPECT_FALSE(hit.object);
    // Going left from x 20, the ray meets Far's face at 10.5, so the distance is 9.5. Counted in
    // lengths of the direction it would be 9.5 / 3, about 3.17.
    ASSERT_TRUE(world.Raycast({20, 0, 0}, {-3, 0, 0}, kInf, hit)) << "any length of direction";
    EXPECT_EQ(hit.object->name, "Far");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 1, 0}, kInf, hit));
    // A zero direction points nowhere and must count as a miss.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, kInf, hit));
}

TEST(Raycast, ColliderTheRayStartsInIsNotHit) {
    for (bool sphere : {false, true}) {
        SCOPED_TRACE(sphere ? "sphere" : "box");
        HeadlessHost host;
        // Both shapes span x from -0.8 to 1.2, so the ray starts inside but off centre. Beyond's
        // face is at 5 - 0.5 = 4.5.
        if (sphere) AddSphere(host.scene(), "Around", {0.2f, 0, 0}, 1.0f, Body::None);
        else AddBox(host.scene(), "Around", {0.2f, 0, 0}, {2, 2, 2});
        AddBox(host.scene(), "Beyond", {5, 0, 0}, {1, 1, 1});
        RaycastHit hit;
        ASSERT_TRUE(test::World(host).Raycast({0, 0, 0}, {1, 0, 0}, kInf, hit));
        EXPECT_EQ(hit.object->name, "Beyond");
        EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    }
}

TEST(Raycast, CollidersOutOfTheWorldAreNotHitInTheSameFrame) {
    enum class Off { ComponentSwitch, HiddenObject, DestroyedComponent, DestroyedParent };
    for (Off off : {Off::ComponentSwitch, Off::HiddenObject, Off::DestroyedComponent, Off::DestroyedParent}) {
        SCOPED_TRACE(int(off));
        HeadlessHost host;
        SceneObject* parent = host.scene().CreateObject("Level");
        SceneObject* block = AddBox(host.scene(), "Block", {3, 0, 0}, {1, 1, 1}, Body::Kinematic);
        block->transform().SetParent(&parent->transform());
        AddBox(host.scene(), "Wall", {8, 0, 0}, {1, 1, 1});
        host.Step();
        RaycastHit hit;
        ASSERT_TRUE(test::World(host).Raycast({0, 0, 0}, {1, 0, 0}, kInf, hit));
        // Shows that Block really was in the way, so reaching Wall later can only come from the
        // change made below.
        ASSERT_EQ(hit.object.get(), block);
        switch (off) {
            case Off::ComponentSwitch: block->GetComponent<BoxCollider>()->SetEnabled(false); break;
            case Off::HiddenObject: block->SetActive(false); break;
            case Off::DestroyedComponent: host.scene().Destroy(block->GetComponent<BoxCollider>()); break;
            // Only the parent is destroyed, yet the child's collider must drop out of casts with
            // it.
            case Off::DestroyedParent: host.scene().Destroy(parent); break;
        }
        ASSERT_TRUE(test::World(host).Raycast({0, 0, 0}, {1, 0, 0}, kInf, hit));
        EXPECT_EQ(hit.object->name, "Wall");
    }
}

TEST(Raycast, SeesMovesScalesAndFallsAtOnce) {
    HeadlessHost host;
    SceneObject* level = host.scene().CreateObject("Level");
    SceneObject* block = AddBox(host.scene(), "Block", {0, 0, 0}, {1, 1, 1});
    block->transform().SetParent(&level->transform());
    PhysicsWorld& world = test::World(host);
    RaycastHit hit;
    // A miss gives -1, which no hit distance can be, so a result below 0 means nothing was hit.
    auto down_from = [&](Vec3 origin) { return world.Raycast(origin, {0, -1, 0}, kInf, hit) ? hit.distance : -1.0f; };
    EXPECT_NEAR(down_from({0, 5, 0}), 4.5f, 1e-3f);

    // The top face is now at 1 + 0.5 = 1.5, and 5 - 1.5 = 3.5.
    block->transform().SetLocalPosition({2, 1, 0});
    EXPECT_NEAR(down_from({2, 5, 0}), 3.5f, 1e-3f) << "moved by code";
    EXPECT_LT(down_from({0, 5, 0}), 0) << "nothing left at the old place";

    // Three times the height puts the top at 1 + 1.5 = 2.5.
    block->transform().SetLocalScale({1, 3, 1});
    EXPECT_NEAR(down_from({2, 5, 0}), 2.5f, 1e-3f) << "scaled: the shape is rebuilt";
    level->transform().SetLocalScale({1, 2, 1});
    // The ray starts at 7 because the top has risen to 5, where the earlier origin would lie on
    // the face itself.
    EXPECT_NEAR(down_from({2, 7, 0}), 2, 1e-3f) << "the parent's scale counts too: centre y 2, top y 5";

    // A scale animation's refresh: off and on again within a frame keeps the collider.
    auto* box = block->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    box->SetEnabled(true);
    EXPECT_NEAR(down_from({2, 6, 0}), 1, 1e-3f);

    // A falling body is found where its object is after each step.
    SceneObject* ball = AddSphere(host.scene(), "Ball", {-5, 10, 0});
    host.RunFor(0.5);
    const float y = ball->transform().position().y;
    ASSERT_LT(y, 9.0f);
    // The ray meets the top of the sphere, one radius above the object's position.
    EXPECT_NEAR(down_from({-5, 20, 0}), 20 - (y + 0.5f), 1e-3f);
}

TEST(Raycast2D, HitsTheNearest2DColliderInThePlane) {
    HeadlessHost host;
    Scene& scene = host.scene();
    auto box2d = [&](const char* name, Vec3 pos, Vec2 size) {
        SceneObject* o = scene.CreateObject(name);
        o->transform().SetPosition(pos);
        o->AddComponent<BoxCollider2D>()->size = size;
        return o;
    };
    SceneObject* slab = box2d("Slab", {0, -2, 0}, {2, 1});
    SceneObject* coin = scene.CreateObject("Coin");
    coin->transform().SetPosition({0, -5, 7});  // z plays no part
    coin->AddComponent<CircleCollider2D>()->radius = 0.5f;
    SceneObject* cloud = box2d("Cloud", {0, -1, 0}, {4, 0.2f});
    cloud->GetComponent<BoxCollider2D>()->isTrigger = true;
    AddBox(scene, "Solid3D", {0, -0.5f, 0}, {1, 0.2f, 1});  // 3D colliders are not in 2D casts
    PhysicsWorld& world = test::World(host);
    RaycastHit2D hit;

    struct Case {
        const char* what;
        std::function<void()> arrange;
        Vec2 origin;
        const char* expect;
        float distance;
    };
    // The cases share one scene and run in order, and what each arrange does stays in force: the
    // slab is turned, then off for good, and the coin stays scaled. Turned by 45 degrees, the
    // slab's long side is met 0.5 * sqrt(2) = sqrt(0.5) above its centre. Scaling only x by 2
    // doubles the coin's radius to 1, so its top is at -4. The last case differs from 3D: a ray
    // starting inside a 2D collider hits it at distance 0.
    const Case cases[] = {
        {"straight down, the nearer one", [] {}, {0, 0}, "Slab", 1.5f},
        {"past the slab's side", [] {}, {1.2f, 0}, nullptr, 0},
        {"the slab turned 45 degrees", [&] { slab->transform().SetEulerAngles({0, 0, 45}); }, {0, 0},
         "Slab", 2 - std::sqrt(0.5f)},
        {"the slab gone, the coin", [&] { slab->GetComponent<BoxCollider2D>()->SetEnabled(false); }, {0, 0}, "Coin", 4.5f},
        {"the coin scaled by its object", [&] { coin->transform().SetLocalScale({2, 1, 1}); }, {0, 0}, "Coin", 4.0f},
        {"from inside the coin", [] {}, {0.3f, -5}, "Coin", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        bool got = world.Raycast2D(c.origin, {0, -1}, kInf, hit);
        ASSERT_EQ(got, c.expect != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.object->name, c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.point.y, c.origin.y - c.distance, 1e-4f);
    }
    ASSERT_TRUE(world.Raycast2D({0, 0}, {0, -1}, kInf, hit, /*includeTriggers=*/true));
    EXPECT_EQ(hit.object.get(), cloud);
    // The cloud's top is at -1 + 0.1 = -0.9.
    EXPECT_NEAR(hit.distance, 0.9f, 1e-4f);
    // With the slab off and the cloud a trigger, the nearest candidate is the coin at distance 4,
    // past the limit of 3.
    EXPECT_FALSE(world.Raycast2D({0, 0}, {0, -1}, 3.0f, hit)) << "beyond maxDistance";
}

}  // namespace
}  // namespace grove
