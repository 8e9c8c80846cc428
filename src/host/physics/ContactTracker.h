// Finds the pairs that began touching in the last step by comparing Bullet's contact manifolds
// with those of the step before, and tells both sides once the step is over. A pair that stays
// in touch is told nothing more; one that separates and meets again is told again.
#pragma once

#include <cstdint>
#include <vector>

#include "host/physics/BulletWorld.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "host/scene/SceneObject.h"

namespace grove {

class ContactTracker {
public:
    ContactTracker();

    // After the step: what began. No hook runs here.
    void Collect(btCollisionDispatcher& dispatcher);
    // Contact and trigger hooks for what began, in Bullet's pair order. A beginning whose
    // collider or body left the world meanwhile (an earlier hook removed it) is dropped.
    void Dispatch();

private:
    struct Side {
        Ref<SceneObject> object;
        Ref<Collider> collider;
        Ref<Rigidbody> body;
        bool had_body = false;
        bool trigger = false;
        Vec3 velocity{};
    };
    struct Began {
        std::uint64_t key;
        Side a, b;
        Vec3 point;
    };
    static bool StillThere(const Side& s);

    // Pairs touching after the previous step, by the ids of their collision objects, sorted.
    // Ids are never reused, so a new object cannot pass for a removed one.
    std::vector<std::uint64_t> previous_;
    std::vector<std::uint64_t> current_;
    std::vector<Began> began_;
};

}  // namespace grove
