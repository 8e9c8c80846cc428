// One collider's share of its object's physics: its Bullet shape at the object's world scale
// and, when the collider stands alone (no body on its object, or a trigger), its own collision
// object. Kept across rebuilds while its collider lives, so its collision object keeps its id.
#pragma once

#include <memory>

#include "host/physics/BulletWorld.h"
#include "host/physics/Collider.h"

namespace grove {

class SceneObject;

struct PhysicsPart {
    Ref<Collider> collider;  // goes false when the component is freed
    Collider::Shape built;   // what the shape was built from
    Vec3 center{};
    Vec3 scale{};
    bool trigger = false;
    bool warned = false;  // a bad size was reported once
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> standalone;  // null while part of a body

    Collider* Get() const { return static_cast<Collider*>(collider.GetObject()); }
    // Takes up the collider's fields; builds the shape again only if it or the scale changed.
    void Update(Collider& c, Vec3 world_scale, const SceneObject& owner);
    // Do the collider's fields differ from what was built?
    bool Changed(const Collider& c) const;
    // Where the collider sits, given its object's pose.
    btTransform Pose(const btTransform& object_pose) const;
    // Puts the part in the world as its own collision object: a static solid, a static trigger,
    // or a trigger carried by the body on its object.
    void Stand(BulletWorld& bt, void* node, int index, const btTransform& object_pose, bool carried);
};

}  // namespace grove
