// The object an animation drives, and its angles read and written in world or parent-relative
// terms, shared by the move, rotate and scale animations.
#pragma once

#include "host/runtime/Math.h"
#include "host/scene/Object.h"
#include "host/scene/SceneObject.h"

namespace grove::AnimationTarget {

// An object marked for destruction is already gone as far as an animation is concerned.
inline bool Exists(const Ref<SceneObject>& o) { return o && !o->IsDestroyed(); }

// ObjectToAnimation while it still exists, else the animation's own object.
inline Ref<SceneObject> Pick(const Ref<SceneObject>& chosen, SceneObject& own) {
    return Exists(chosen) ? chosen : Ref<SceneObject>(&own);
}

inline Vec3 Angles(const Transform& t, bool local) { return local ? t.localEulerAngles() : t.eulerAngles(); }

inline void SetAngles(Transform& t, bool local, Vec3 angles) {
    if (local) t.SetLocalEulerAngles(angles);
    else t.SetEulerAngles(angles);
}

}  // namespace grove::AnimationTarget
