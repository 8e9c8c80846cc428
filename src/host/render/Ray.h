// A half-line from an origin along a unit direction: what a camera casts through a screen point.
#pragma once

#include "host/runtime/Math.h"

namespace grove {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length

    Ray() = default;
    Ray(Vec3 o, Vec3 d) : origin(o), direction(d.Normalized()) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace grove
