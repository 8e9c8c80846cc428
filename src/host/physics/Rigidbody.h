// A body that the physics world moves: gravity, contacts, and the velocity code gives it. Its
// shape is the solid colliders on the same object (one collider is used as is; several, or one
// off-centre, make a compound that turns about the object's origin). A body with no solid
// collider still falls but touches nothing. A kinematic body moves only when code moves its
// object, and then pushes dynamic bodies out of its way.
#pragma once

#include "host/runtime/Math.h"
#include "host/scene/Component.h"

namespace grove {

class Rigidbody : public Component {
public:
    float mass = 1;            // a dynamic body needs a positive mass
    float drag = 0;            // linear slowing: velocity / (1 + drag * dt) each step
    float angularDrag = 0.05f; // the same for turning
    bool useGravity = true;
    bool isKinematic = false;
    // Frozen axes, about and along the world's axes. A level that keeps its bodies in the x-y
    // plane freezes position z and rotations x and y. Velocities set by code lose their frozen
    // components too.
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

    // In a contact hook this is already the velocity after the impact; the contact's
    // relativeVelocity is taken from before it.
    Vec3 velocity() const;
    // Wakes a sleeping body. Ignored for a kinematic body, whose velocity comes from its moves.
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vec3 w);
    bool IsSleeping() const;
    void WakeUp();

    // The fields that shape the body in Bullet; a change to any of them rebuilds it.
    struct Settings {
        float mass, drag, angularDrag;
        bool useGravity, isKinematic;
        bool freezePosition[3], freezeRotation[3];
        bool operator==(const Settings& o) const;  // bitwise on floats, so a NaN compares equal to itself
    };
    Settings GetSettings() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

private:
    friend class PhysicsNode;
    // Velocities given before the body is in the world; a clone starts at rest.
    struct Pending {
        Vec3 velocity{}, angular{};
        Pending() = default;
        Pending(const Pending&) {}
        Pending& operator=(const Pending&) { return *this; }
    };
    Pending pending_;
};

}  // namespace grove
