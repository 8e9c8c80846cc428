/*
 * Reads and changes a body's motion through the Bullet body that the physics world holds for it,
 * and falls back to stored velocities while there is none. BodyOf looks the body up anew on each
 * call, so no pointer is kept that a rebuild could leave dangling. Enabling and disabling hand the
 * component to the world and take it back, while GetSettings and the comparison give a snapshot
 * that shows whether the shaping fields have changed.
 */
#include "host/physics/Rigidbody.h"

#include <bit>

#include "host/data/FieldVisitor.h"
#include "host/physics/BulletWorld.h"
#include "host/physics/PhysicsNode.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

bool Rigidbody::Settings::operator==(const Settings& o) const {
    // Comparing bits lets a NaN equal itself; with plain == a NaN mass would look like a change
    // every time. In return, 0.0 and -0.0 count as different.
    auto same = [](float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); };
    for (int i = 0; i < 3; ++i)
        if (freezePosition[i] != o.freezePosition[i] || freezeRotation[i] != o.freezeRotation[i]) return false;
    return same(mass, o.mass) && same(drag, o.drag) && same(angularDrag, o.angularDrag) &&
           useGravity == o.useGravity && isKinematic == o.isKinematic;
}

Rigidbody::Settings Rigidbody::GetSettings() const {
    return {mass, drag, angularDrag, useGravity, isKinematic,
            {freezePositionX, freezePositionY, freezePositionZ},
            {freezeRotationX, freezeRotationY, freezeRotationZ}};
}

namespace {
Vec3 Filter(Vec3 v, bool frozenX, bool frozenY, bool frozenZ) {
    return {frozenX ? 0.0f : v.x, frozenY ? 0.0f : v.y, frozenZ ? 0.0f : v.z};
}

// The body in the world now, or nullptr before the world has taken it up.
btRigidBody* BodyOf(const Rigidbody& rb) {
    // Either step can come up empty: the scene may have no world, or the world no node for this
    // object.
    PhysicsWorld* w = PhysicsWorld::Of(rb.scene());
    PhysicsNode* n = w ? w->NodeOf(rb.gameObject()) : nullptr;
    return n ? n->body() : nullptr;
}
}  // namespace

Vec3 Rigidbody::velocity() const {
    btRigidBody* b = BodyOf(*this);
    return b ? FromBt(b->getLinearVelocity()) : pending_.velocity;
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (isKinematic) return;
    // Drops the frozen components before either branch, so stored and live velocities obey the
    // same rule: with z frozen, (3, 2, 1) becomes (3, 2, 0).
    v = Filter(v, freezePositionX, freezePositionY, freezePositionZ);
    if (btRigidBody* b = BodyOf(*this)) {
        b->setLinearVelocity(ToBt(v));
        b->activate(true);  // a sleeping body would drop the velocity at the next step
    } else {
        pending_.velocity = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    btRigidBody* b = BodyOf(*this);
    return b ? FromBt(b->getAngularVelocity()) : pending_.angular;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (isKinematic) return;
    w = Filter(w, freezeRotationX, freezeRotationY, freezeRotationZ);
    if (btRigidBody* b = BodyOf(*this)) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    } else {
        pending_.angular = w;
    }
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = BodyOf(*this);
    // A component with no body yet counts as awake.
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BodyOf(*this)) b->activate(true);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(scene())) w->Attach(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(scene())) w->Detach(*this);
}

void Rigidbody::OnDestroy() { OnDisable(); }

void Rigidbody::Fields(FieldVisitor& v) {
    v("mass", mass);
    v("drag", drag);
    v("angularDrag", angularDrag);
    v("useGravity", useGravity);
    v("isKinematic", isKinematic);
    v("freezePositionX", freezePositionX);
    v("freezePositionY", freezePositionY);
    v("freezePositionZ", freezePositionZ);
    v("freezeRotationX", freezeRotationX);
    v("freezeRotationY", freezeRotationY);
    v("freezeRotationZ", freezeRotationZ);
}

GROVE_COMPONENT(Rigidbody)

}  // namespace grove
