/*
 * Starts a routine on the first frame that waits TimeDelay seconds, then has the scene destroy the
 * whole object, not just this component.
 */
#include "anim/DelayDestroy.h"

#include "host/data/FieldVisitor.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"

namespace grove {

void DelayDestroy::OnFirstFrame() { StartRoutine(DestroyAfterDelay()); }

Routine DelayDestroy::DestroyAfterDelay() {
    co_await Wait::Seconds(TimeDelay);
    scene()->Destroy(&gameObject());
}

void DelayDestroy::Fields(FieldVisitor& v) { v("TimeDelay", TimeDelay); }

GROVE_COMPONENT(DelayDestroy)

}  // namespace grove
