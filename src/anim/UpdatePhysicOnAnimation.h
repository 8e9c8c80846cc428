// Companion of an animation that changes an object's size: rebuilds the object's collider at its
// current scale when poked, so that physics takes up the new size at once.
#pragma once

#include "host/scene/Component.h"

namespace grove {

class UpdatePhysicOnAnimation : public Component {
public:
    void OnCreate() override;
    // Switches the collider off and on again; without a collider it does nothing.
    void FrameAnimation();

private:
    Ref<Component> collider;
};

}  // namespace grove
