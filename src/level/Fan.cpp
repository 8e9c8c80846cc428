#include "level/Fan.h"

#include "host/data/FieldVisitor.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/Rigidbody.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

void Fan::OnPhysicsStep() {
    PhysicsWorld* world = PhysicsWorld::Of(scene());
    if (!world) return;
    Vec3 direction = Vec3{AngleFan.x, AngleFan.y, 0}.Normalized();
    if (direction == Vec3{}) return;  // a zero AngleFan points nowhere
    RaycastHit hit;
    // The first collider along the beam decides: a block in front of a seed shields it.
    if (!world->Raycast(transform().position(), direction, PhysicsWorld::kUnlimited, hit)) return;
    SceneObject* other = hit.object.get();
    if (!other || !other->CompareTag("Seed")) return;
    const float d = hit.distance;
    if (!(d >= kMinPushDistance)) return;
    Rigidbody* body = other->GetComponent<Rigidbody>();
    if (!body) return;
    Vec3 v = body->velocity();
    body->SetVelocity({v.x + AngleFan.x * ForceFan / d, v.y + AngleFan.y * ForceFan / d, v.z});
}

void Fan::Fields(FieldVisitor& v) {
    v("AngleFan", AngleFan);
    v("ForceFan", ForceFan);
}

GROVE_COMPONENT(Fan)

}  // namespace grove
