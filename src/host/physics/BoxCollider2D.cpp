/*
 * Casts a ray against a turned rectangle by clipping it to the strip between each pair of opposite
 * sides; what remains of the ray in both strips lies in the box.
 */
#include "host/physics/BoxCollider2D.h"

#include <cmath>

#include "host/data/FieldVisitor.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

bool BoxCollider2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance, Vec2& normal) const {
    const Vec2 ax = WorldAxisX();
    const Vec2 ay{-ax.y, ax.x};
    const Vec2 s = PlaneScale();
    const float half[2] = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
    // The ray in the box's own frame, where the box is axis-aligned around the origin.
    const Vec2 rel = origin - WorldCenter();
    const float o[2] = {rel.x * ax.x + rel.y * ax.y, rel.x * ay.x + rel.y * ay.y};
    const float d[2] = {direction.x * ax.x + direction.y * ax.y, direction.x * ay.x + direction.y * ay.y};
    // The part of the ray still inside every strip so far; starting at 0 and maxDistance rejects
    // boxes behind the origin or out of reach.
    float enter = 0, leave = maxDistance;
    int enter_axis = -1;
    float enter_sign = 0;
    for (int i = 0; i < 2; ++i) {
        // A ray parallel to this strip never crosses its sides, so it misses or is not limited by
        // them.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > half[i]) return false;
            continue;
        }
        // With half 1, origin -3 and direction 1, it enters at 2 and leaves at 4.
        float t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
        float sign = -1;  // entering through the low side faces -axis
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > enter) {
            enter = t0;
            enter_axis = i;
            enter_sign = sign;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    distance = enter;
    const Vec2 axis = enter_axis == 0 ? ax : ay;
    // No side was crossed when the ray starts inside, so the normal faces back along it.
    normal = enter_axis < 0 ? direction * -1.0f : axis * enter_sign;
    return true;
}

void BoxCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("size", size);
}

GROVE_COMPONENT(BoxCollider2D)

}  // namespace grove
