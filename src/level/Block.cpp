/*
 * Turns the end of a touch into the block's removal. The first frame looks up the parts it needs
 * and subscribes OnTouchEnd to the object's OnTouchObject; a tap must then pass the onTouchEnable
 * latch and the hint system before the sound plays and two routines start. One routine takes away
 * the physics and plays the particles, the other runs the dissolve and hides MainObj. Neither
 * waits for the other.
 */
#include "level/Block.h"

#include "anim/DissolveShaderAnimation.h"
#include "audio/SoundController.h"
#include "host/data/FieldVisitor.h"
#include "host/physics/Collider.h"
#include "host/physics/Rigidbody.h"
#include "host/render/ParticleSystem.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"
#include "level/Help.h"
#include "level/OnTouchObject.h"

namespace grove {

template <>
struct EnumNames<Block::TypeSound> {
    // Each number repeats the enumerator's value in Block.h, so a change there has to be made here
    // too.
    static constexpr EnumEntry entries[] = {{"Stone", 0}, {"Sand", 1}, {"Wood", 2}};
};

void Block::OnFirstFrame() {
    dissolveAnimation = MainObj ? MainObj->GetComponent<DissolveShaderAnimation>() : nullptr;
    if (auto* touch = GetComponent<OnTouchObject>())
        touch->SubscribeEnded(this, "OnTouchEnd", [this](Vec2 p) { OnTouchEnd(p); });
    collider_obj = GetComponent<Collider>();
    rigidbody_obj = GetComponent<Rigidbody>();
}

void Block::OnTouchEnd(Vec2 /*position*/) {
    if (!onTouchEnable) return;
    // With no hint system in the scene nothing can refuse the tap.
    if (Help* help = Help::Shared(); help && !help->GetCheckRemoveBlock(this)) return;
    // Cleared only once the tap is accepted: a refused block can be tapped again, while an
    // accepted one cannot be counted by Help a second time.
    onTouchEnable = false;
    SoundController& sound = SoundController::Shared();
    switch (_TypeSound) {
        case TypeSound::Sand: sound.BlockSand(); break;
        case TypeSound::Stone: sound.BlockStone(); break;
        case TypeSound::Wood: sound.BlockWood(); break;
    }
    // Both run at once up to their first wait: the dissolve starts in the frame of the tap.
    StartRoutine(DisableColliderAndPlayParticleAnimation());
    StartRoutine(PlayDissolveAnimation());
}

Routine Block::DisableColliderAndPlayParticleAnimation() {
    co_await Wait::Seconds(0.15);
    if (collider_obj) scene()->Destroy(collider_obj.get());
    collider_obj = nullptr;
    if (rigidbody_obj) scene()->Destroy(rigidbody_obj.get());
    rigidbody_obj = nullptr;
    co_await Wait::NextPhysicsStep();
    if (ParticleDestroy) ParticleDestroy->Play();
}

Routine Block::PlayDissolveAnimation() {
    // Without a dissolve there is nothing to wait for, and MainObj is hidden in the frame of the
    // tap.
    if (dissolveAnimation) {
        dissolveAnimation->Play();
        co_await Wait::Seconds(dissolveAnimation->TimeAnimation);
    }
    if (MainObj) MainObj->SetActive(false);
}

void Block::Fields(FieldVisitor& v) {
    v("MainObj", MainObj);
    v("ParticleDestroy", ParticleDestroy);
    v("NeedToCompleteLevel", NeedToCompleteLevel);
    v("StepCompleteLevel", StepCompleteLevel);
    v("DelayShowHelp", DelayShowHelp);
    v("_TypeSound", _TypeSound);
    v("dissolveAnimation", dissolveAnimation);
    v("collider_obj", collider_obj);
    v("rigidbody_obj", rigidbody_obj);
    v("onTouchEnable", onTouchEnable);
}

GROVE_COMPONENT(Block)

}  // namespace grove
