/*
 * Casts a ray against a circle by solving the quadratic for where it meets the edge, which relies
 * on a direction of unit length.
 */
#include "host/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "host/data/FieldVisitor.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

bool CircleCollider2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance, Vec2& normal) const {
    const Vec2 s = PlaneScale();
    const float r = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
    const Vec2 c = WorldCenter();
    const Vec2 rel = origin - c;
    // Squared distance to the centre less the squared radius: zero or below means the ray starts
    // inside or on the edge.
    const float c_term = rel.x * rel.x + rel.y * rel.y - r * r;
    if (c_term <= 0) {
        distance = 0;
        normal = direction * -1.0f;
        return true;
    }
    const float b = rel.x * direction.x + rel.y * direction.y;
    if (b >= 0) return false;  // outside and heading away
    const float disc = b * b - c_term;
    if (disc < 0) return false;
    // The nearer root: starting 3 before the centre of a circle of radius 1, b is -3, disc 1 and t
    // 2.
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    distance = t;
    const Vec2 p = origin + direction * t;
    normal = (p - c) / std::max(r, 1e-12f);
    return true;
}

void CircleCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("radius", radius);
}

GROVE_COMPONENT(CircleCollider2D)

}  // namespace grove
