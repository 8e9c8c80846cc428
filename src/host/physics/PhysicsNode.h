// Everything Bullet holds for one scene object: its body (a Rigidbody, shaped by the solid
// colliders beside it) and the collision objects of the colliders that stand alone (static
// solids, and trigger volumes, which follow their object). The components say what should exist;
// the node makes Bullet match when they change and keeps poses in step both ways.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/physics/BulletWorld.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsPart.h"
#include "host/physics/Rigidbody.h"

namespace grove {

class SceneObject;

// Still part of the physics world: not marked for destruction, nor is its object or an ancestor.
// A marked component is freed only at the end of the frame, but it stops touching at once.
bool Alive(const Component& c);

class PhysicsNode {
public:
    PhysicsNode(BulletWorld& bt, SceneObject& object);
    ~PhysicsNode();
    PhysicsNode(const PhysicsNode&) = delete;
    PhysicsNode& operator=(const PhysicsNode&) = delete;

    // Only shown, enabled components are attached; the node never looks at a detached one. The
    // world marks the node dirty after each change.
    void Attach(Collider& c);
    void Detach(Collider& c);
    void Attach(Rigidbody& rb);
    void Detach(Rigidbody& rb);
    bool HasComponents() const { return rigidbody_ || !colliders_.empty(); }

    bool dirty = false;
    // Makes Bullet match the components. A node left with no components only tears down: its
    // object may be gone already.
    void Rebuild();
    // Before each step and each ray cast: takes up moves by code, changed fields and components
    // marked for destruction.
    void Sync();
    // Keeps the velocities at the start of a step, for the impacts the step produces.
    void CaptureVelocities();
    // After a step: the body's pose goes to the object, and carried triggers follow.
    void WriteBack();

    SceneObject& object() const { return *object_; }
    // The object's address, safe to read after the object is freed.
    const SceneObject* key() const { return object_; }
    btRigidBody* body() const { return body_.get(); }
    // What a collision object of this node stands for; `child` is a compound's child index or -1.
    Collider* ColliderOf(const btCollisionObject& co, int child) const;
    Rigidbody* RigidbodyOf(const btCollisionObject& co) const;
    // Velocity of what `co` belongs to at a world point, as it was when the step began.
    Vec3 VelocityBefore(Vec3 point) const;

private:
    bool NeedsRebuild() const;
    void TakeOutOfWorld();
    btCollisionShape* BuildBodyShape();
    void BuildBody(Rigidbody& rb, const btTransform& pose);
    void MoveToObject();
    void MoveStandalone(const btTransform& pose, bool wake);
    btTransform ObjectPose() const;
    std::uint64_t ChainKey() const;
    void RememberPlacement();

    BulletWorld& bt_;
    SceneObject* object_;
    Rigidbody* rigidbody_ = nullptr;
    std::vector<Collider*> colliders_;

    std::vector<PhysicsPart> parts_;
    std::vector<PhysicsPart> scratch_;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<int> body_children_;  // part index of each child of the body's shape
    Ref<Rigidbody> body_owner_;
    Rigidbody::Settings built_settings_{};
    bool warned_mass_ = false;
    bool was_active_ = false;

    // Placement the Bullet side was last matched to: the sum of the transform versions of the
    // object and its ancestors (any change to any of them raises it), and the parent.
    std::uint64_t chain_key_ = 0;
    const SceneObject* parent_ = nullptr;
    Vec3 built_scale_{};

    btVector3 pre_linear_{0, 0, 0};
    btVector3 pre_angular_{0, 0, 0};
};

}  // namespace grove
