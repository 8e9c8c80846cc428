#include "level/Star.h"

#include "audio/SoundController.h"
#include "flow/GameManager.h"
#include "host/data/FieldVisitor.h"
#include "host/physics/Collider.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"
#include "level/Seed.h"

namespace grove {

void Star::OnFirstFrame() { collider_obj = GetComponent<Collider>(); }

void Star::OnTrigger(const TriggerEvent& trigger) {
    // Collected already this frame (a second seed, or a later physics step before the leaf goes).
    if (gameObject().IsDestroyed()) return;
    SceneObject* other = trigger.other.get();
    if (!other || !other->CompareTag("Seed")) return;
    if (GameManager* gm = GameManager::Shared()) gm->CollectStar();
    SoundController::Shared().CollectLeaf();
    if (Seed* seed = other->GetComponent<Seed>()) seed->CollectStar();
    scene()->Destroy(&gameObject());
}

void Star::Fields(FieldVisitor& v) {
    v("MainObj", MainObj);
    v("collider_obj", collider_obj);
}

GROVE_COMPONENT(Star)

}  // namespace grove
