// Impact sounds of a moving body (a seed, a piece of sand or wood): on a contact it asks for a
// sound of its category, louder the faster the body was moving, and then keeps quiet a short
// while, as it does after its first frame, so that a resting or bouncing body does not chatter.
#pragma once

#include "host/data/FieldVisitor.h"
#include "host/physics/Rigidbody.h"
#include "host/scene/Component.h"

namespace grove {

class SoundGameItemPhysic : public Component {
public:
    enum class Type { Player = 0, Sand = 1, Wood = 2 };

    Type TypeEffect = Type::Player;
    float StartDelay = 0.1f;        // quiet after the object's first frame
    float AfterEffectDelay = 0.1f;  // quiet after each impact sound of this body

    // Loudness of an impact at `speed` units a second: speed / 5, kept within 0.2 to 1.
    static float ImpactFactor(float speed);

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void OnContact(const Contact& contact) override;
    void Fields(FieldVisitor& v) override;

private:
    void DelayEffect(float delay);
    Routine FuncDelay(float delay);
    void PlayEffect();

    bool effectIsReady = false;
    bool funcDelay = false;  // a quiet time is running
    Ref<Rigidbody> rigidbody_component;
    float last_1_magnitude = 0;  // speed at the latest physics step
    float last_2_magnitude = 0;  // speed at the step before: the speed before the impact began
    bool first_frame_done = false;
};

template <>
struct EnumNames<SoundGameItemPhysic::Type> {
    static constexpr EnumEntry entries[] = {{"Player", 0}, {"Sand", 1}, {"Wood", 2}};
};

}  // namespace grove
