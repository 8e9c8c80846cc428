// What a ray cast found: the nearest collider along the ray, its object, where and how far.
#pragma once

#include "host/runtime/Math.h"
#include "host/scene/Object.h"

namespace grove {

class SceneObject;
class Collider;
class Collider2D;

struct RaycastHit {
    Ref<SceneObject> object;
    Ref<Collider> collider;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
};

struct RaycastHit2D {
    Ref<SceneObject> object;
    Ref<Collider2D> collider;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
};

}  // namespace grove
