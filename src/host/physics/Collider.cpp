/*
 * Enters a collider into its scene's PhysicsWorld when enabled and takes it out when disabled or
 * destroyed; a scene that yields no world is skipped.
 */
#include "host/physics/Collider.h"

#include "host/data/FieldVisitor.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/Rigidbody.h"

namespace grove {

// Looked up afresh on each call, so a body switched off stops counting at once.
Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* rb = GetComponent<Rigidbody>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(scene())) w->Attach(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(scene())) w->Detach(*this);
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::Fields(FieldVisitor& v) {
    v("isTrigger", isTrigger);
    v("center", center);
}

}  // namespace grove
