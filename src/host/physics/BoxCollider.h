// A box collider: `size` is the full side lengths, centred on `center`, both in the object's
// axes and multiplied by the object's world scale.
#pragma once

#include "host/physics/Collider.h"

namespace grove {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

    Shape GetShape() const override { return {Shape::Kind::Box, size, 0}; }
    bool ContainsPoint(Vec3 world) const override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace grove
