// A particle effect simulated on the CPU: a cycle of `duration` seconds that emits a burst at its
// start and `rateOverTime` particles a second; each particle flies from the emitter's shape at
// `startSpeed`, falls with `gravityModifier` and fades from the start to the end colour and size
// over its lifetime. A renderer draws what `particles()` holds. Advances in its frame hook, so a
// hidden effect stands still.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "host/render/Material.h"
#include "host/scene/Component.h"

namespace grove {

class ParticleSystem : public Component {
public:
    enum class Shape { Sphere, Cone };

    struct Particle {
        Vec3 position;  // local to the emitter, or world with simulateInWorldSpace
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
    };

    float duration = 5;
    bool looping = true;
    // Plays by itself from the first frame after its object is shown (not at once, so that code
    // that adds an effect can set it up first).
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    float endSize = 1;
    ColorRGBA startColor = ColorRGBA::White();
    ColorRGBA endColor = ColorRGBA::White();
    float gravityModifier = 0;
    float rateOverTime = 10;
    int burstCount = 0;
    int maxParticles = 1000;
    Shape shape = Shape::Cone;
    float shapeRadius = 0;
    // Half-angle of the cone about the emitter's forward axis (+Z), degrees.
    float shapeAngle = 25;
    bool simulateInWorldSpace = false;
    // The same seed gives the same particles on every play.
    int randomSeed = 1;
    MaterialRef material;

    // Starts a new cycle (or carries on if it is already emitting) on this effect and, unless told
    // otherwise, on the effects of its children.
    void Play(bool withChildren = true);
    // Stops emitting; particles already out live their lifetime unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear();

    // True from Play until it has stopped emitting and its last particle has gone.
    bool isPlaying() const { return rt_.playing; }
    bool isEmitting() const { return rt_.emitting; }
    // Calls of Play() on this effect, whether or not it was already playing (plays on being shown
    // are not counted).
    int playCount() const { return rt_.play_count; }
    // Seconds into the current cycle.
    float time() const { return rt_.cycle_time; }

    const std::vector<Particle>& particles() const { return rt_.particles; }
    std::size_t particleCount() const { return rt_.particles.size(); }
    // A particle's look at its age.
    float SizeOf(const Particle& p) const;
    ColorRGBA ColorOf(const Particle& p) const;

    // Enabled effects of shown objects, in the order they were enabled.
    static const std::vector<ParticleSystem*>& all();

    // Advances by `dt` seconds; the frame hook calls it with the frame's delta.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    bool Call(std::string_view operation) override;
    void Fields(FieldVisitor& v) override;

private:
    void Start();
    void Emit(int count);

    // What a play leaves behind. A clone starts idle, with no particles and no plays of its own.
    struct Runtime {
        std::vector<Particle> particles;
        std::minstd_rand rng;
        bool playing = false;
        bool emitting = false;
        bool awake_pending = false;
        int play_count = 0;
        float cycle_time = 0;
        float emit_debt = 0;  // fraction of a particle owed by the rate
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
    } rt_;
};

template <>
struct EnumNames<ParticleSystem::Shape> {
    static constexpr EnumEntry entries[] = {{"Sphere", 0}, {"Cone", 1}};
};

}  // namespace grove
