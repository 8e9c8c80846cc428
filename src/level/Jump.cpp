/*
 * Kicks a touching seed along the vertical axis and leaves x and z alone; an object without the
 * Seed tag or a Rigidbody is ignored.
 */
#include "level/Jump.h"

#include "host/data/FieldVisitor.h"
#include "host/physics/Rigidbody.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

void Jump::OnContact(const Contact& contact) {
    SceneObject* other = contact.other.get();
    if (!other || !other->CompareTag("Seed")) return;
    Rigidbody* body = other->GetComponent<Rigidbody>();
    if (!body) return;
    Vec3 v = body->velocity();
    // The fall is not cancelled first: at -3, a Force of 5 leaves 2.
    body->SetVelocity({v.x, v.y + Force, v.z});
}

void Jump::Fields(FieldVisitor& v) { v("Force", Force); }

GROVE_COMPONENT(Jump)

}  // namespace grove
