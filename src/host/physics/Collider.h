// A solid or trigger volume of the 3D physics world, placed, turned and scaled by its object.
// With a Rigidbody on the same object it is part of that body (a trigger rides along with it);
// without one it is static and follows its object when code moves it, and this holds for a
// collider on a child of a body's object too: it is not part of that body. Switching the component off, hiding the object or
// destroying the component takes it out of the world; the change is safe at any moment, inside
// a contact hook too.
#pragma once

#include "host/runtime/Math.h"
#include "host/scene/Component.h"

namespace grove {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{};  // in the object's own axes, before its scale

    // What the physics layer builds; a change to it (or to the object's scale) rebuilds the shape.
    struct Shape {
        enum class Kind { Box, Sphere };
        Kind kind = Kind::Box;
        Vec3 size{};       // box: full side lengths
        float radius = 0;  // sphere
        bool operator==(const Shape&) const = default;
    };
    virtual Shape GetShape() const = 0;

    // The body this collider belongs to: a shown, enabled Rigidbody on the same object.
    Rigidbody* attachedRigidbody() const;
    // Is the world point inside the collider as its object is placed now?
    virtual bool ContainsPoint(Vec3 world) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace grove
