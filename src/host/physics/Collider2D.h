// A flat collider in the x-y plane, for 2D ray casts only: no body, no contacts. It is placed by
// its object's x and y, turned by the object's turn about z and scaled by its x and y scale.
#pragma once

#include "host/runtime/Math.h"
#include "host/scene/Component.h"

namespace grove {

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{};  // in the object's own axes, before its scale

    // Distance along the ray (direction of unit length) to where it enters the collider, within
    // maxDistance. A ray that starts inside hits at distance 0: the finger is on this collider.
    virtual bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, float& distance, Vec2& normal) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

protected:
    // The collider's frame in the plane: its centre and its unit x axis.
    Vec2 WorldCenter() const;
    Vec2 WorldAxisX() const;
    Vec2 PlaneScale() const;
};

}  // namespace grove
