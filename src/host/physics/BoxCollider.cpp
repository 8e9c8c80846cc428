/*
 * Tests points against a box and adds its size to the fields Collider lists.
 */
#include "host/physics/BoxCollider.h"

#include <cmath>

#include "host/data/FieldVisitor.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

bool BoxCollider::ContainsPoint(Vec3 world) const {
    // In local space the box is axis-aligned; faces count as inside, so size 2 accepts -1 to 1.
    Vec3 local = transform().InverseTransformPoint(world) - center;
    return std::fabs(local.x) <= std::fabs(size.x) * 0.5f && std::fabs(local.y) <= std::fabs(size.y) * 0.5f &&
           std::fabs(local.z) <= std::fabs(size.z) * 0.5f;
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("size", size);
}

GROVE_COMPONENT(BoxCollider)

}  // namespace grove
