/*
 * Looks the collider up once, at creation, and on each poke toggles it unless it is missing or
 * already off.
 */
#include "anim/UpdatePhysicOnAnimation.h"

#include "host/scene/ComponentRegistry.h"

namespace grove {
GROVE_COMPONENT(UpdatePhysicOnAnimation)

void UpdatePhysicOnAnimation::OnCreate() { collider = GetComponent<Collider>(); }

void UpdatePhysicOnAnimation::FrameAnimation() {
    if (!collider || !collider->enabled()) return;
    collider->SetEnabled(false);
    collider->SetEnabled(true);
}

}  // namespace grove
