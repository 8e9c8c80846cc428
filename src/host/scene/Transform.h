// Placement of a SceneObject: parent-relative position, rotation and scale, and the world
// placement derived through its parents. Rotations read back as three angles in degrees
// (see Quat for the convention).
#pragma once

#include <cstdint>

#include "host/runtime/Math.h"

namespace grove {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    SceneObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    // Keeps the world placement when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;

    Vec3 localPosition() const { return local_position_; }
    void SetLocalPosition(Vec3 p) { local_position_ = p; Touch(); }
    Quat localRotation() const { return local_rotation_; }
    void SetLocalRotation(Quat q) { local_rotation_ = q.Normalized(); Touch(); }
    Vec3 localScale() const { return local_scale_; }
    void SetLocalScale(Vec3 s) { local_scale_ = s; Touch(); }
    Vec3 localEulerAngles() const { return local_rotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // World scale, ignoring any shear from rotated, unevenly scaled parents.
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 up() const { return TransformDirection({0, 1, 0}); }
    Vec3 right() const { return TransformDirection({1, 0, 0}); }
    Vec3 forward() const { return TransformDirection({0, 0, 1}); }

    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    // Turns about the object's own axes by the three angles.
    void Rotate(Vec3 degrees) { SetLocalRotation(local_rotation_ * Quat::Euler(degrees)); }

    // Grows by one on every change to this transform; lets watchers (physics) notice moves by code.
    std::uint64_t version() const { return version_; }
    void CopyLocalFrom(const Transform& o) {
        local_position_ = o.local_position_;
        local_rotation_ = o.local_rotation_;
        local_scale_ = o.local_scale_;
        Touch();
    }

private:
    void Touch() { ++version_; }

    SceneObject* owner_;
    Vec3 local_position_{};
    Quat local_rotation_{};
    Vec3 local_scale_{1, 1, 1};
    std::uint64_t version_ = 0;
};

}  // namespace grove
