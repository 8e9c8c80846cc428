/*
 * Tests points against a sphere collider in world space and lists its fields.
 */
#include "host/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "host/data/FieldVisitor.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

bool SphereCollider::ContainsPoint(Vec3 world) const {
    Vec3 s = transform().lossyScale();
    // Absolute values keep the radius positive under mirrored scales: radius 0.5 with scale (-2,
    // 1, 1) gives 1.
    float r = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return Vec3::Distance(world, transform().TransformPoint(center)) <= r;
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius);
}

GROVE_COMPONENT(SphereCollider)

}  // namespace grove
