// An obstacle the player removes: on an accepted tap it plays its sound and dissolve, loses its
// collider and body 0.15 s later so that what rested on it falls, and ends hidden.
#pragma once

#include "host/runtime/Math.h"
#include "host/scene/Component.h"

namespace grove {

class Collider;
class Rigidbody;
class ParticleSystem;
class DissolveShaderAnimation;

class Block : public Component {
public:
    enum class TypeSound { Stone = 0, Sand = 1, Wood = 2 };

    Ref<SceneObject> MainObj;
    Ref<ParticleSystem> ParticleDestroy;
    bool NeedToCompleteLevel = false;
    int StepCompleteLevel = 0;
    float DelayShowHelp = 0;
    TypeSound _TypeSound = TypeSound::Stone;
    Ref<DissolveShaderAnimation> dissolveAnimation;
    Ref<Collider> collider_obj;
    Ref<Rigidbody> rigidbody_obj;
    bool onTouchEnable = true;

    void OnFirstFrame() override;
    // Subscribed to the end of a touch that began on the block; the position is not used.
    void OnTouchEnd(Vec2 position);
    void Fields(FieldVisitor& v) override;

private:
    Routine DisableColliderAndPlayParticleAnimation();
    Routine PlayDissolveAnimation();
};

}  // namespace grove
