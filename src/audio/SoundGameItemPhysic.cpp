#include "audio/SoundGameItemPhysic.h"

#include <algorithm>

#include "audio/SoundController.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {

GROVE_COMPONENT(SoundGameItemPhysic)

namespace {
// At or below this a body counts as resting: touching it is no impact.
constexpr float kRestingSpeed = 0.002f;
}  // namespace

float SoundGameItemPhysic::ImpactFactor(float speed) { return std::clamp(speed / 5.0f, 0.2f, 1.0f); }

void SoundGameItemPhysic::OnFirstFrame() {
    rigidbody_component = GetComponent<Rigidbody>();
    first_frame_done = true;
    DelayEffect(StartDelay);
}

void SoundGameItemPhysic::OnEnable() {
    // Hiding ended a quiet time that was running; without a new one the body would never be
    // ready again.
    if (first_frame_done && !effectIsReady && !funcDelay) DelayEffect(StartDelay);
}

void SoundGameItemPhysic::OnDisable() { funcDelay = false; }

void SoundGameItemPhysic::OnPhysicsStep() {
    if (Rigidbody* body = rigidbody_component.get()) {
        last_2_magnitude = last_1_magnitude;
        last_1_magnitude = body->velocity().Length();
    } else {
        last_1_magnitude = 0;
        last_2_magnitude = 0;
    }
}

// The other body is not looked at: any solid contact is an impact.
void SoundGameItemPhysic::OnContact(const Contact&) { PlayEffect(); }

void SoundGameItemPhysic::DelayEffect(float delay) {
    // A quiet time under way is neither restarted nor stretched.
    if (funcDelay) return;
    effectIsReady = false;
    funcDelay = true;
    StartRoutine(FuncDelay(delay));
}

Routine SoundGameItemPhysic::FuncDelay(float delay) {
    co_await Wait::Seconds(delay);
    effectIsReady = true;
    funcDelay = false;
}

void SoundGameItemPhysic::PlayEffect() {
    if (!effectIsReady) return;
    // Two steps back: a reading taken safely before the impact could have changed it.
    const float speed = last_2_magnitude;
    if (speed <= kRestingSpeed) return;
    const float factor = ImpactFactor(speed);
    SoundController& sound = SoundController::Shared();
    switch (TypeEffect) {
        case Type::Player: sound.PhPlayer(factor); break;
        case Type::Sand: sound.PhSand(factor); break;
        case Type::Wood: sound.PhWood(factor); break;
    }
    // Also when the manager dropped the sound (its category cooling down, or no clips).
    DelayEffect(AfterEffectDelay);
}

void SoundGameItemPhysic::Fields(FieldVisitor& v) {
    v("TypeEffect", TypeEffect);
    v("StartDelay", StartDelay);
    v("AfterEffectDelay", AfterEffectDelay);
    v("effectIsReady", effectIsReady);
    v("funcDelay", funcDelay);
    v("rigidbody_component", rigidbody_component);
    v("last_1_magnitude", last_1_magnitude);
    v("last_2_magnitude", last_2_magnitude);
}

}  // namespace grove
