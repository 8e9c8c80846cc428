/*
 * Builds and feeds the Bullet objects of one scene object. Sync compares the components and the
 * transform with what was last built, then does nothing, moves the existing objects, or runs
 * Rebuild, which takes everything out of the world, refreshes the parts and puts back a body and
 * the parts that stand alone. After the step, WriteBack carries a dynamic body's pose the other
 * way. Both directions go through RememberPlacement, so a pose the node wrote itself is not taken
 * for a move by code. CaptureVelocities has to run before the step for VelocityBefore to answer
 * for that moment.
 */
#include "host/physics/PhysicsNode.h"

#include <algorithm>
#include <cmath>

#include "host/physics/PhysicsWorld.h"
#include "host/runtime/Log.h"
#include "host/runtime/Time.h"
#include "host/scene/SceneObject.h"

namespace grove {

// Walks up to the root, so a component below a marked ancestor counts as gone too. The cost grows
// with depth, and NeedsRebuild pays it for the Rigidbody and for each part it looks at.
bool Alive(const Component& c) {
    if (c.IsDestroyed()) return false;
    for (const SceneObject* o = c.gameObject().parent(); o; o = o->parent())
        if (o->IsDestroyed()) return false;
    return true;
}

PhysicsNode::PhysicsNode(BulletWorld& bt, SceneObject& object) : bt_(bt), object_(&object) {}

// Bullet keeps raw pointers to its collision objects, so they must leave the world before the
// members free them. Nothing here reads object_, which may be freed by now.
PhysicsNode::~PhysicsNode() {
    if (body_ && body_->getBroadphaseHandle()) bt_.world.removeRigidBody(body_.get());
    for (PhysicsPart& p : parts_)
        if (p.standalone && p.standalone->getBroadphaseHandle()) bt_.world.removeCollisionObject(p.standalone.get());
}

// ---- Components -----------------------------------------------------------------------------

void PhysicsNode::Attach(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
}

void PhysicsNode::Detach(Collider& c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
}

void PhysicsNode::Attach(Rigidbody& rb) {
    // The first Rigidbody attached wins. Attaching the same one again is harmless, and detaching
    // an ignored one leaves the first in place.
    if (rigidbody_ && rigidbody_ != &rb) {
        Log::Error("PHYSICS", object_->Path() + ": a second Rigidbody on the object is ignored");
        return;
    }
    rigidbody_ = &rb;
}

void PhysicsNode::Detach(Rigidbody& rb) {
    if (rigidbody_ == &rb) rigidbody_ = nullptr;
}

// ---- Building -------------------------------------------------------------------------------

void PhysicsNode::TakeOutOfWorld() {
    if (body_ && body_->getBroadphaseHandle()) {
        // Has to come before the removal, which makes Bullet drop the body's contact pairs and
        // with them the record of what touches it.
        bt_.WakeTouching(*body_);
        bt_.world.removeRigidBody(body_.get());
    }
    for (PhysicsPart& p : parts_) {
        if (p.standalone && p.standalone->getBroadphaseHandle()) {
            bt_.WakeTouching(*p.standalone);
            bt_.world.removeCollisionObject(p.standalone.get());
        }
    }
}

void PhysicsNode::Rebuild() {
    dirty = false;
    TakeOutOfWorld();
    // This return must stay ahead of lossyScale(), the first read through object_.
    if (!HasComponents()) {
        body_.reset();
        compound_.reset();
        parts_.clear();
        return;
    }
    const Vec3 scale = object_->transform().lossyScale();
    // A Rigidbody marked for destruction counts as none, so the solid colliders beside it become
    // static objects in this same rebuild.
    Rigidbody* rb = rigidbody_ && Alive(*rigidbody_) ? rigidbody_ : nullptr;

    // Parts in the order the colliders came; a kept part keeps its collision object, so a
    // refreshed collider that still touches something does not report a new beginning.
    scratch_.clear();
    for (Collider* c : colliders_) {
        if (!Alive(*c)) continue;
        auto it = std::find_if(parts_.begin(), parts_.end(), [&](const PhysicsPart& p) { return p.Get() == c; });
        scratch_.push_back(it != parts_.end() ? std::move(*it) : PhysicsPart{});
        scratch_.back().Update(*c, scale, *object_);
    }
    parts_.swap(scratch_);
    // Frees the parts whose colliders are gone. Their collision objects already left the world in
    // TakeOutOfWorld.
    scratch_.clear();

    const btTransform pose = ObjectPose();
    if (rb) {
        BuildBody(*rb, pose);
    } else {
        body_.reset();
        compound_.reset();
        body_children_.clear();
        body_owner_ = nullptr;
    }
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        PhysicsPart& p = parts_[i];
        // With a body, solid parts live in its shape and only triggers stand alone; without one,
        // every part does.
        if (p.trigger || !rb) p.Stand(bt_, this, int(i), pose, rb != nullptr);
        else p.standalone.reset();
    }
    built_scale_ = scale;
    RememberPlacement();
}

// Returns a shape the body only borrows: the shared empty one, a part's own, or compound_. The old
// compound may be freed here while the body still points at it, so BuildBody must set the result
// before the body goes back into the world.
btCollisionShape* PhysicsNode::BuildBodyShape() {
    body_children_.clear();
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (!parts_[i].trigger) body_children_.push_back(int(i));
    if (body_children_.empty()) {
        compound_.reset();
        return &bt_.empty;
    }
    PhysicsPart& first = parts_[body_children_[0]];
    // A lone collider at the object's origin needs no offset, so its shape serves directly. One
    // with center (0, 1, 0) needs the compound, since a body's shape sits at the body's own
    // origin.
    if (body_children_.size() == 1 && first.center == Vec3{}) {
        compound_.reset();
        return first.shape.get();
    }
    auto compound = std::make_unique<btCompoundShape>(false, int(body_children_.size()));
    for (int i : body_children_) {
        const PhysicsPart& p = parts_[i];
        // Children are added in body_children_ order, which lets ColliderOf turn a child index
        // back into a part. The offset is scaled but not rotated: center (0, 1, 0) at scale (2, 3,
        // 2) gives (0, 3, 0).
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(Vec3::Scale(p.center, p.scale))), p.shape.get());
    }
    compound_ = std::move(compound);
    return compound_.get();
}

void PhysicsNode::BuildBody(Rigidbody& rb, const btTransform& pose) {
    const Rigidbody::Settings s = rb.GetSettings();
    btCollisionShape* shape = BuildBodyShape();
    // Zero mass is how Bullet marks a body that forces cannot move, which is what a kinematic one
    // needs.
    float mass = 0;
    if (!s.isKinematic) {
        mass = s.mass;
        // Written as a negated comparison so that NaN is caught along with zero and negative
        // values; isfinite catches infinity.
        if (!(mass > 0) || !std::isfinite(mass)) {
            if (!warned_mass_)
                Log::Error("PHYSICS", object_->Path() + ": Rigidbody mass " + std::to_string(s.mass) +
                                          " is not a positive number; using 1");
            warned_mass_ = true;
            mass = 1;
        }
    }
    btVector3 inertia(0, 0, 0);
    // With the empty shape the inertia stays zero, which Bullet takes as a body that torque cannot
    // turn.
    if (mass > 0 && shape != &bt_.empty) shape->calculateLocalInertia(mass, inertia);

    // A node outlives its object until the frame's end; a new object at the same address must
    // not inherit the old body and its velocity.
    if (body_ && body_owner_.GetObject() != &rb) body_.reset();
    if (!body_) {
        body_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        body_->setUserPointer(this);
        body_->setUserIndex(bt_.next_id++);
        body_->setLinearVelocity(ToBt(rb.pending_.velocity));
        body_->setAngularVelocity(ToBt(rb.pending_.angular));
        // Velocities set before there was a body are handed over once. Left in place, they would
        // also launch the next body built for this Rigidbody.
        rb.pending_.velocity = rb.pending_.angular = Vec3{};
    } else {
        body_->setCollisionShape(shape);
        body_->setMassProps(mass, inertia);
    }
    body_owner_ = &rb;
    built_settings_ = s;

    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    // Keep Bullet's other flags (its implicit gyroscopic term is on by default).
    body_->setFlags((body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY) | (s.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY));
    // Must follow the mass, because Bullet stores gravity as a force: mass 2 gives -19.62 on y.
    // Without the flag above, addRigidBody would replace a zero gravity with the world's.
    body_->setGravity(s.useGravity ? ToBt(PhysicsWorld::kGravity) : btVector3(0, 0, 0));
    body_->setDamping(DampingForDrag(s.drag, Time::kFixedDeltaTime), DampingForDrag(s.angularDrag, Time::kFixedDeltaTime));
    // A factor of 0 blocks motion on that axis: frozen {false, true, false} gives (1, 0, 1).
    auto factor = [](const bool frozen[3]) {
        return btVector3(frozen[0] ? 0.0f : 1.0f, frozen[1] ? 0.0f : 1.0f, frozen[2] ? 0.0f : 1.0f);
    };
    body_->setLinearFactor(factor(s.freezePosition));
    body_->setAngularFactor(factor(s.freezeRotation));
    body_->setFriction(BulletWorld::kFriction);
    body_->setSleepingThresholds(BulletWorld::kSleepLinear, BulletWorld::kSleepAngular);
    body_->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
    // setting both keeps a rebuild from looking like a fast move.
    body_->setInterpolationWorldTransform(pose);
    body_->updateInertiaTensor();  // to the new pose and mass; Bullet only does so as it integrates

    int group = collision::kDynamic, mask = collision::kDynamicMask;
    if (s.isKinematic) {
        group = collision::kKinematic;
        mask = collision::kKinematicMask;
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    // A kinematic body may sleep too: awake, Bullet wakes whatever touches it every step, so a
    // ball resting on a still block would never sleep. A move by code wakes it (MoveToObject).
    body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
    if (shape == &bt_.empty) mask = 0;  // a body with no solid collider touches nothing
    bt_.world.addRigidBody(body_.get(), group, mask);
    // Makes the next WriteBack write the pose even if the body falls asleep in its first step.
    was_active_ = true;
}

// ---- Keeping in step ------------------------------------------------------------------------

bool PhysicsNode::NeedsRebuild() const {
    const bool rb_alive = rigidbody_ && Alive(*rigidbody_);
    // A body should exist exactly when there is a living Rigidbody, so a mismatch either way calls
    // for a rebuild.
    if (rb_alive != (body_ != nullptr)) return true;
    if (rb_alive && !(rigidbody_->GetSettings() == built_settings_)) return true;
    for (const PhysicsPart& p : parts_) {
        // Parts are exactly the living colliders of the last build; attaching one marks dirty.
        const Collider* c = p.Get();
        if (!c || !Alive(*c) || p.Changed(*c)) return true;
    }
    return false;
}

void PhysicsNode::Sync() {
    if (dirty || NeedsRebuild()) {
        Rebuild();
        return;
    }
    // The parent is compared as well because the sum alone can coincide: leaving a parent at
    // version 4 for another at version 4 adds up to the same key.
    if (ChainKey() == chain_key_ && object_->parent() == parent_) return;
    // Scale is baked into the shapes and offsets, so a new scale cannot be handled by moving the
    // objects.
    if (object_->transform().lossyScale() != built_scale_) {
        Rebuild();
        return;
    }
    MoveToObject();
}

void PhysicsNode::MoveToObject() {
    const btTransform pose = ObjectPose();
    if (body_) {
        if (body_->isKinematicObject()) {
            // Only the target: Bullet turns the move into the velocity that pushes bodies aside.
            body_->setWorldTransform(pose);
            body_->activate(true);
        } else {
            bt_.WakeTouching(*body_);
            body_->setWorldTransform(pose);
            body_->setInterpolationWorldTransform(pose);
            body_->updateInertiaTensor();
            body_->activate(true);
        }
        // Bullet finds objects by their bounds, so a ray cast before the next step would otherwise
        // look for the body in its old place.
        if (body_->getBroadphaseHandle()) bt_.world.updateSingleAabb(body_.get());
    }
    MoveStandalone(pose, true);
    RememberPlacement();
}

void PhysicsNode::MoveStandalone(const btTransform& pose, bool wake) {
    for (PhysicsPart& p : parts_) {
        if (!p.standalone) continue;
        if (wake) bt_.WakeTouching(*p.standalone);
        p.standalone->setWorldTransform(p.Pose(pose));
        if (p.standalone->getBroadphaseHandle()) bt_.world.updateSingleAabb(p.standalone.get());
    }
}

void PhysicsNode::CaptureVelocities() {
    if (!body_) return;
    pre_linear_ = body_->getLinearVelocity();
    pre_angular_ = body_->getAngularVelocity();
}

void PhysicsNode::WriteBack() {
    if (!body_ || body_->isStaticOrKinematicObject()) return;
    const bool active = body_->isActive();
    // One more write on the step a body falls asleep, then nothing until it wakes.
    if (!active && !was_active_) return;
    // Example: active over the last two steps writes, newly asleep writes once more, and still
    // asleep returns above.
    was_active_ = active;
    const btTransform& t = body_->getWorldTransform();
    Transform& tr = object_->transform();
    tr.SetPosition(FromBt(t.getOrigin()));
    tr.SetRotation(FromBt(t.getRotation()));
    // SetPosition and SetRotation raise the transform's version; without this the next Sync would
    // see a move by code and wake the body.
    RememberPlacement();
    // Fewer body children than parts means that some parts are triggers, which have to be carried
    // along.
    if (body_children_.size() != parts_.size()) MoveStandalone(t, false);
}

btTransform PhysicsNode::ObjectPose() const {
    const Transform& t = object_->transform();
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

std::uint64_t PhysicsNode::ChainKey() const {
    std::uint64_t key = 0;
    for (const SceneObject* o = object_; o; o = o->parent()) key += o->transform().version();
    return key;
}

void PhysicsNode::RememberPlacement() {
    chain_key_ = ChainKey();
    parent_ = object_->parent();
}

// ---- Questions from contacts and rays -------------------------------------------------------

Collider* PhysicsNode::ColliderOf(const btCollisionObject& co, int child) const {
    int index = -1;
    if (&co == body_.get()) {
        if (body_children_.empty()) return nullptr;
        // A plain shape reports no child, so -1 falls back to the first solid part. With parts
        // trigger, box, sphere, body_children_ is {1, 2} and child 1 is the sphere.
        index = child >= 0 && std::size_t(child) < body_children_.size() ? body_children_[child] : body_children_[0];
    } else {
        index = co.getUserIndex2();
    }
    if (index < 0 || std::size_t(index) >= parts_.size()) return nullptr;
    return parts_[index].Get();
}

// A trigger carried by the body is a collision object of its own, so it yields null here even
// though its object has a Rigidbody.
Rigidbody* PhysicsNode::RigidbodyOf(const btCollisionObject& co) const {
    return &co == body_.get() ? body_owner_.get() : nullptr;
}

Vec3 PhysicsNode::VelocityBefore(Vec3 point) const {
    // A trigger carried by a body moves with it; a static collider does not move.
    if (!body_) return {};
    const btVector3 r = ToBt(point) - body_->getCenterOfMassPosition();
    // Velocity at a point is linear plus angular cross arm: (1, 0, 0) with spin (0, 0, 2) and arm
    // (0, 1, 0) gives (-1, 0, 0).
    return FromBt(pre_linear_ + pre_angular_.cross(r));
}

}  // namespace grove
