// The falling seed: counts itself into the level, lands on a ground (body gone, end animation,
// then counted, tree grown and removed), and shows the effect of each leaf it collects.
#pragma once

#include "host/scene/Component.h"

namespace grove {

class Ground;
class ParticleSystem;
class SphereCollider;
class Rigidbody;
class Animator;

class Seed : public Component {
public:
    float TimeEndAnimation = 1;
    Ref<ParticleSystem> ParticleEnd;
    Ref<SceneObject> ParticleCollectStar;
    Ref<SphereCollider> collider_obj;
    Ref<Rigidbody> rigidbodyComp;
    Ref<Animator> animator_obj;

    void OnFirstFrame() override;
    // Starts the landing on `ground`. The ground's contact hook calls it once per ground.
    void OnTriggerGroud(Ground* ground);
    // Plays the leaf-collection effect on this seed.
    void CollectStar();
    void Fields(FieldVisitor& v) override;

private:
    Routine DelayEnd(Ref<Ground> ground);
    Routine DestroyParticleClone(Ref<SceneObject> clone);
};

}  // namespace grove
