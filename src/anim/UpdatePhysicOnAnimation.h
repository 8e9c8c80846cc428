// Companion of an animation that changes an object's size: rebuilds the object's collider at its
// current scale when poked, so that physics takes up the new size at once.
#pragma once

#include "host/physics/Collider.h"
#include "host/scene/Component.h"

namespace grove {

class UpdatePhysicOnAnimation : public Component {
public:
    void OnCreate() override;
    // Switches the collider off and at once on again. Without a collider, or with one switched
    // off on purpose (which must stay off), it does nothing.
    void FrameAnimation();

private:
    Ref<Collider> collider;
};

}  // namespace grove
