/*
 * Keeps a flat collider registered with its scene's PhysicsWorld while enabled, and derives the
 * centre, axis and scale that ray casts use.
 */
#include "host/physics/Collider2D.h"

#include "host/data/FieldVisitor.h"
#include "host/physics/PhysicsWorld.h"

namespace grove {

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(scene())) w->Attach(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(scene())) w->Detach(*this);
}

void Collider2D::OnDestroy() { OnDisable(); }

Vec2 Collider2D::WorldCenter() const {
    Vec3 c = transform().TransformPoint({offset.x, offset.y, 0});
    return {c.x, c.y};
}

Vec2 Collider2D::WorldAxisX() const {
    Vec3 x = transform().rotation() * Vec3{1, 0, 0};
    Vec2 axis{x.x, x.y};
    float len = axis.Length();
    // An object turned edge-on, 90 degrees about y, leaves no x axis in the plane; the fallback
    // avoids dividing by zero.
    return len > 1e-6f ? axis / len : Vec2{1, 0};
}

// Signs are kept, so a mirrored object gives negative values.
Vec2 Collider2D::PlaneScale() const {
    Vec3 s = transform().lossyScale();
    return {s.x, s.y};
}

void Collider2D::Fields(FieldVisitor& v) {
    v("isTrigger", isTrigger);
    v("offset", offset);
}

}  // namespace grove
