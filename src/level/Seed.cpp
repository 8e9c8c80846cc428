/*
 * Carries a seed from its first frame to its removal. OnFirstFrame adds it to the GameManager's
 * count; a Ground's contact calls OnTriggerGroud, which removes the physics and starts the end
 * effects; DelayEnd then reports completion, gives the ground the position for its tree and
 * destroys the seed. CollectStar, called by a collected Star, runs beside this and changes none of
 * it.
 */
#include "level/Seed.h"

#include "audio/SoundController.h"
#include "flow/GameManager.h"
#include "host/animator/Animator.h"
#include "host/data/FieldVisitor.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/SphereCollider.h"
#include "host/render/ParticleSystem.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"
#include "level/Ground.h"

namespace grove {
namespace {
// Also false when there is no GameManager, which lets DelayEnd use Shared() without a check of its
// own.
bool PlayCounts() {
    GameManager* gm = GameManager::Shared();
    return gm && gm->GetEnableGame();
}

// Out of the physics world at once (a contact hook may still be running for this step), then
// gone at the end of the frame.
void RemoveNow(Scene& scene, Component* c) {
    if (!c) return;
    c->SetEnabled(false);
    scene.Destroy(c);
}
}  // namespace

void Seed::OnFirstFrame() {
    if (ParticleCollectStar) ParticleCollectStar->SetActive(false);
    rigidbodyComp = GetComponent<Rigidbody>();
    collider_obj = GetComponent<SphereCollider>();
    animator_obj = GetComponent<Animator>();
    if (GameManager* gm = GameManager::Shared()) gm->AddCountSeed();
}

void Seed::OnTriggerGroud(Ground* ground) {
    RemoveNow(*scene(), rigidbodyComp.get());
    RemoveNow(*scene(), collider_obj.get());
    // Tested after the physics is removed: a seed landing while play is disabled still loses its
    // body and collider, but gets no animation, count or tree.
    if (!PlayCounts()) return;
    transform().SetEulerAngles({0, 180, 0});
    if (animator_obj) animator_obj->Play("Player_end");
    if (ParticleEnd) ParticleEnd->Play();
    SoundController::Shared().SeedOnGound();
    StartRoutine(DelayEnd(ground));
}

Routine Seed::DelayEnd(Ref<Ground> ground) {
    co_await Wait::Seconds(TimeEndAnimation);
    // Asked again because play may have been disabled during the wait.
    if (!PlayCounts()) co_return;
    // Completion first: for the last seed the level's completion starts before its tree grows.
    GameManager::Shared()->CompleteSeed();
    // The ground may have gone meanwhile; the seed is then counted without a tree.
    if (ground) ground->SeedComplete(transform().position());
    scene()->Destroy(&gameObject());
}

void Seed::CollectStar() {
    if (!ParticleCollectStar) return;
    // Each collection gets its own copy, parented to the seed so that it moves along, and effects
    // less than 0.2 s apart can overlap.
    SceneObject* clone = scene()->Instantiate(*ParticleCollectStar, &gameObject());
    clone->transform().SetLocalPosition({0, 0, 0});
    clone->transform().SetLocalScale({1, 1, 1});
    clone->SetActive(true);
    StartRoutine(DestroyParticleClone(clone));
}

Routine Seed::DestroyParticleClone(Ref<SceneObject> clone) {
    co_await Wait::Seconds(0.2);
    // As a child of the seed, the copy may already have gone with it.
    if (clone) scene()->Destroy(clone.get());
}

void Seed::Fields(FieldVisitor& v) {
    v("TimeEndAnimation", TimeEndAnimation);
    v("ParticleEnd", ParticleEnd);
    v("ParticleCollectStar", ParticleCollectStar);
    v("collider_obj", collider_obj);
    v("rigidbodyComp", rigidbodyComp);
    v("animator_obj", animator_obj);
}

GROVE_COMPONENT(Seed)

}  // namespace grove
