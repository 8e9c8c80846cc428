// A rectangle of `size` (full side lengths) around `offset`, for 2D ray casts.
#pragma once

#include "host/physics/Collider2D.h"

namespace grove {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance, Vec2& normal) const override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace grove
