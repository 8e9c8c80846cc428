// A circle of `radius` around `offset`, for 2D ray casts. The larger of the object's x and y
// scales stretches it, so it stays a circle.
#pragma once

#include "host/physics/Collider2D.h"

namespace grove {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance, Vec2& normal) const override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace grove
