// What the contact and trigger hooks are told. Filled by the physics layer after each step.
#pragma once

#include "host/runtime/Math.h"
#include "host/scene/Object.h"

namespace grove {

class SceneObject;
class Component;

// A solid contact that began this step, as seen from one of its two objects.
struct Contact {
    Ref<SceneObject> other;     // the object on the other side of the contact
    Ref<Component> otherCollider;
    Vec3 relativeVelocity;      // velocity of the other body relative to this one at the impact
    Vec3 point;                 // a contact point in world space
};

// A collider that began to overlap a trigger this step, as seen from one of the two objects.
struct TriggerEvent {
    Ref<SceneObject> other;     // the object whose collider entered (or whose trigger was entered)
    Ref<Component> otherCollider;
};

}  // namespace grove
