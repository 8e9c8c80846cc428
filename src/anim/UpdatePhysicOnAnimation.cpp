#include "anim/UpdatePhysicOnAnimation.h"

#include "host/scene/ComponentRegistry.h"

namespace grove {
GROVE_COMPONENT(UpdatePhysicOnAnimation)

// PENDING: the collider type comes with the physics layer.
void UpdatePhysicOnAnimation::OnCreate() {}

void UpdatePhysicOnAnimation::FrameAnimation() {}

}  // namespace grove
