#include "level/Out.h"

#include "flow/UIManager.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"

namespace grove {

void Out::OnTrigger(const TriggerEvent& trigger) {
    SceneObject* other = trigger.other.get();
    if (!other) return;
    if (other->CompareTag("Seed")) {
        // The screen flow ignores the request while a transition already runs.
        if (UIManager* ui = UIManager::Shared()) ui->RestartGame();
        return;
    }
    scene()->Destroy(other);
}

GROVE_COMPONENT(Out)

}  // namespace grove
