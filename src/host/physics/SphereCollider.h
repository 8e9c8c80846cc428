// A sphere collider of `radius` around `center`. The object's scale stretches it by the largest
// of its three factors, so it stays a sphere.
#pragma once

#include "host/physics/Collider.h"

namespace grove {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    Shape GetShape() const override { return {Shape::Kind::Sphere, {}, radius}; }
    bool ContainsPoint(Vec3 world) const override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace grove
