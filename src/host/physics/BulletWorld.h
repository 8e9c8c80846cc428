// The Bullet objects behind a PhysicsWorld, the collision groups our objects use, and conversions
// between our math types and Bullet's. Internal to the physics layer: game code never sees Bullet.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "host/physics/Collider.h"
#include "host/runtime/Math.h"

namespace grove {

// Who meets whom in the broadphase. Static and kinematic solids never meet each other (no hook
// could fire for such a pair), and a static trigger never meets a static solid: otherwise every
// trigger resting on the level's ground would report it.
namespace collision {
constexpr int kDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kStatic = btBroadphaseProxy::StaticFilter;
constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kTrigger = btBroadphaseProxy::SensorTrigger;

constexpr int kDynamicMask = kDynamic | kStatic | kKinematic | kTrigger;
constexpr int kKinematicMask = kDynamic | kTrigger;
constexpr int kStaticMask = kDynamic | kTrigger;
constexpr int kStaticTriggerMask = kDynamic | kKinematic;
// A trigger carried by a body moves, so it also reports the static colliders it enters.
constexpr int kBodyTriggerMask = kDynamic | kStatic | kKinematic;
}  // namespace collision

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Pairs of one scene object's own collision objects (a body and the trigger it carries) never
// meet; everything else follows the groups above.
struct SameObjectFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        return oa->getUserPointer() != ob->getUserPointer();
    }
};

// One dynamics world with the settings every Grove scene uses. Members are built in this order
// and torn down in reverse, which is the order Bullet needs.
struct BulletWorld {
    // Bodies slower than these for two seconds go to sleep. Bullet's own defaults (0.8 m/s) would
    // freeze a seed rolling slowly across a block.
    static constexpr float kSleepLinear = 0.1f;
    static constexpr float kSleepAngular = 0.1f;
    static constexpr float kFriction = 0.6f;

    BulletWorld();
    ~BulletWorld();

    // Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms (4 MB, all
    // touched when made); a level has a few dozen bodies. Past the pools Bullet allocates from the
    // heap, so the smaller pools only change where the rare extra pair lives.
    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    btDefaultCollisionConfiguration config{SmallPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    SameObjectFilter filter;
    btEmptyShape empty;
    int next_id = 1;

    // Wakes every body touching `object`, before it moves, changes or leaves: Bullet would let a
    // sleeping body hang in the air where a removed block used to be.
    void WakeTouching(const btCollisionObject& object);
};

// The Bullet shape of a collider at its object's world scale: lengths are taken as absolute
// values, a sphere grows by the largest scale factor, and nothing is smaller than a tenth of a
// millimetre (a collider scaled to nothing, as a scale animation may start, is still a valid shape).
std::unique_ptr<btCollisionShape> MakeShape(const Collider::Shape& form, Vec3 scale);

// Bullet's damping multiplies velocity by (1 - d)^dt each step; our drag is the designer's usual
// 1 / (1 + drag * dt) per step. This is the damping that gives the same slowing at the fixed step.
float DampingForDrag(float drag, float dt);

}  // namespace grove
