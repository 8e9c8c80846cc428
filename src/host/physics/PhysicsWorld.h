// The 3D rigid-body world of a scene, on Bullet, and the scene's 2D ray casts. Every Host owns
// one. Each fixed step it takes up what code did to objects and colliders, steps Bullet once,
// moves objects to their bodies and then, outside Bullet's step, runs the contact and trigger
// hooks of the pairs that began touching. Gravity is (0, -9.81, 0).
#pragma once

#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/physics/RaycastHit.h"
#include "host/runtime/HostSystem.h"
#include "host/runtime/Math.h"

namespace grove {

class Scene;
class SceneObject;
class Collider;
class Collider2D;
class Rigidbody;
class PhysicsNode;
class ContactTracker;
struct BulletWorld;

class PhysicsWorld : public HostSystem {
public:
    static constexpr Vec3 kGravity{0, -9.81f, 0};
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the host that owns the scene; nullptr for none.
    static PhysicsWorld* Of(const Scene* scene);

    // The nearest enabled collider along the ray within maxDistance (kUnlimited: no limit).
    // Trigger volumes are passed through unless asked for, so that a leaf or a bounds volume
    // never swallows a tap or shields a body from a beam. A collider the ray starts inside is
    // not hit. Sees every change made so far, even in this frame.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, bool includeTriggers = false);
    // The same over the 2D colliders, in the x-y plane. A ray that starts inside one hits it at
    // distance 0, so a ray cast from a touch picks what is under the finger first.
    bool Raycast2D(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit2D& hit, bool includeTriggers = false) const;

    void PhysicsStep(float dt) override;
    void EndFrame() override;

    // The collider and body components report here from their enable, disable and destroy hooks.
    void Attach(Collider& c);
    void Detach(Collider& c);
    void Attach(Rigidbody& rb);
    void Detach(Rigidbody& rb);
    void Attach(Collider2D& c);
    void Detach(Collider2D& c);

    PhysicsNode* NodeOf(const SceneObject& object) const;
    // Collision objects in Bullet now (bodies, static colliders, triggers).
    int CollisionObjectCount() const;

private:
    PhysicsNode& NodeFor(SceneObject& object);
    void MarkDirty(PhysicsNode& node);
    void RebuildDirty();
    void SyncAll();

    Scene* scene_;
    std::unique_ptr<BulletWorld> bt_;
    std::vector<std::unique_ptr<PhysicsNode>> nodes_;  // in the order their objects joined
    std::unordered_map<const SceneObject*, PhysicsNode*> by_object_;
    std::vector<PhysicsNode*> dirty_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<Collider2D*> colliders2d_;
    bool bounds_stale_ = false;  // bodies moved since Bullet last sized their bounds
};

}  // namespace grove
