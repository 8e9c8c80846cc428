/*
 * Turns one collider's fields into a Bullet shape and, when asked, into a collision object of its
 * own. Update takes up the fields, Changed tells when they have moved on, and Stand puts the
 * result in the world, so Update must have made the shape before Stand runs.
 */
#include "host/physics/PhysicsPart.h"

#include <string>

#include "host/runtime/Log.h"
#include "host/scene/SceneObject.h"

namespace grove {
namespace {

std::string Describe(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

void PhysicsPart::Update(Collider& c, Vec3 world_scale, const SceneObject& owner) {
    const Collider::Shape s = c.GetShape();
    collider = &c;
    center = c.center;
    trigger = c.isTrigger;
    // Center and trigger are taken up before this return because neither is part of the shape.
    if (shape && built == s && scale == world_scale) return;
    built = s;
    scale = world_scale;
    const bool box = s.kind == Collider::Shape::Kind::Box;
    const bool negative = box ? s.size.x < 0 || s.size.y < 0 || s.size.z < 0 : s.radius < 0;
    if (negative && !warned) {
        const std::string what = box ? "BoxCollider size " + Describe(s.size) : "SphereCollider radius " + std::to_string(s.radius);
        Log::Error("PHYSICS", owner.Path() + ": " + what + " is negative; using its absolute value");
        warned = true;
    }
    shape = MakeShape(s, scale);
}

// Scale is not looked at here; PhysicsNode::Sync compares it for the whole object.
bool PhysicsPart::Changed(const Collider& c) const {
    return !(c.GetShape() == built) || c.center != center || c.isTrigger != trigger;
}

btTransform PhysicsPart::Pose(const btTransform& object_pose) const {
    // The center is scaled along the object's own axes, then turned and moved with it: (1, 0, 0)
    // at scale 2 lies two units along the object's x.
    return object_pose * btTransform(btQuaternion::getIdentity(), ToBt(Vec3::Scale(center, scale)));
}

// The object must be out of the world on entry, since it is added at the end; Rebuild sees to
// that.
void PhysicsPart::Stand(BulletWorld& bt, void* node, int index, const btTransform& object_pose, bool carried) {
    if (!standalone) {
        standalone = std::make_unique<btCollisionObject>();
        standalone->setUserPointer(node);
        standalone->setUserIndex(bt.next_id++);
    }
    btCollisionObject& co = *standalone;
    // Refreshed each time, as the part may have a new place in the list, while the user index
    // above stays for life.
    co.setUserIndex2(index);
    co.setCollisionShape(shape.get());
    co.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    co.setFriction(BulletWorld::kFriction);
    co.setWorldTransform(Pose(object_pose));
    const int group = trigger ? collision::kTrigger : collision::kStatic;
    const int mask = !trigger ? collision::kStaticMask : carried ? collision::kBodyTriggerMask : collision::kStaticTriggerMask;
    bt.world.addCollisionObject(&co, group, mask);
}

}  // namespace grove
