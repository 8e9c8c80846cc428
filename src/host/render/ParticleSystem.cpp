/*
 * Runs the life of an effect from the frame hook. OnEnable lists the system and arms a pending
 * start, which the next OnFrame turns into Start if playOnAwake is set; otherwise OnFrame passes
 * the frame's delta to Simulate. Start resets the clock and random sequence, and both it and
 * Simulate create particles through Emit. Emitting and playing are separate states: emission may
 * end first, and playing ends once no particles remain.
 */
#include "host/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "host/data/FieldVisitor.h"
#include "host/runtime/Time.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {
namespace {

// Built on first use, so it exists whenever the first system is enabled.
std::vector<ParticleSystem*>& Enabled() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

constexpr float kGravity = 9.81f;
// A looping cycle shorter than this would emit its burst without end in one frame.
constexpr float kMinCycle = 1e-3f;

}  // namespace

GROVE_COMPONENT(ParticleSystem)

const std::vector<ParticleSystem*>& ParticleSystem::all() { return Enabled(); }

// The count rises even if the effect is already emitting, but only an idle emitter restarts.
// Children are called with false, so each call handles one system and does not walk the tree
// again.
void ParticleSystem::Play(bool withChildren) {
    ++rt_.play_count;
    if (!rt_.emitting) Start();
    if (!withChildren) return;
    for (ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>())
        if (child != this) child->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    rt_.emitting = false;
    if (clear) Clear();
    // With particles still out, `playing` stays true and Simulate drops it when the last one dies.
    if (rt_.particles.empty()) rt_.playing = false;
    if (!withChildren) return;
    for (ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>())
        if (child != this) child->Stop(false, clear);
}

void ParticleSystem::Clear() {
    rt_.particles.clear();
    if (!rt_.emitting) rt_.playing = false;
}

// Particles left from an earlier play are kept and go on ageing beside the new ones.
void ParticleSystem::Start() {
    rt_.playing = rt_.emitting = true;
    // A Play before the first frame cancels the pending start, which would otherwise emit a second
    // burst.
    rt_.awake_pending = false;
    rt_.cycle_time = 0;
    rt_.emit_debt = 0;
    // The engine replaces a seed of 0 with 1, so without the added 1, randomSeed 0 and 1 would
    // give the same particles.
    rt_.rng.seed(static_cast<std::minstd_rand::result_type>(randomSeed) + 1u);
    Emit(burstCount);
}

// Particles beyond maxParticles are dropped, not saved for later.
void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float cosMax = std::cos(Mathf::Clamp(shapeAngle, 0.0f, 180.0f) * kDeg2Rad);
    for (int i = 0; i < count && int(rt_.particles.size()) < maxParticles; ++i) {
        Vec3 dir, pos;
        const float phi = 2 * kPi * unit(rt_.rng);
        if (shape == Shape::Sphere) {
            // An even spread of the cosine gives directions even over the sphere; the max guards
            // the root against a tiny negative from rounding.
            float cosT = 2 * unit(rt_.rng) - 1, sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
            dir = {sinT * std::cos(phi), sinT * std::sin(phi), cosT};
            // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius,
            // which encloses an eighth of the ball.
            pos = dir * (shapeRadius * std::cbrt(unit(rt_.rng)));
        } else {
            float cosT = 1 - unit(rt_.rng) * (1 - cosMax), sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
            dir = {sinT * std::cos(phi), sinT * std::sin(phi), cosT};
            // The square root does the same for a disc: a draw of 0.25 gives half the radius.
            float r = shapeRadius * std::sqrt(unit(rt_.rng)), psi = 2 * kPi * unit(rt_.rng);
            pos = {r * std::cos(psi), r * std::sin(psi), 0};
        }
        Particle p;
        p.position = pos;
        p.velocity = dir * startSpeed;
        // The floor keeps the age / lifetime division in SizeOf and ColorOf away from zero.
        p.lifetime = std::max(startLifetime, 1e-4f);
        // Converted once at birth, so later moves of the emitter do not carry these particles
        // along.
        if (simulateInWorldSpace) {
            p.position = transform().TransformPoint(pos);
            p.velocity = transform().rotation() * p.velocity;
        }
        rt_.particles.push_back(p);
    }
}

// Existing particles move before new ones are emitted, so a newborn keeps age 0 until the next
// step.
void ParticleSystem::Simulate(float dt) {
    if (!rt_.playing || dt <= 0) return;
    Vec3 gravity{0, -kGravity * gravityModifier, 0};
    // Local particles need world-down expressed in the emitter's own axes.
    if (!simulateInWorldSpace) gravity = transform().rotation().Inverse() * gravity;
    for (std::size_t i = 0; i < rt_.particles.size();) {
        Particle& p = rt_.particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and `i` stays put, so that one is advanced next; the
            // order of particles is not kept.
            p = rt_.particles.back();
            rt_.particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (rt_.emitting) {
        auto emitFor = [this](float seconds) {
            // At 10 a second, a 0.25 s step owes 2.5: two are emitted and 0.5 carries over.
            rt_.emit_debt += std::max(0.0f, rateOverTime) * seconds;
            int n = int(rt_.emit_debt);
            rt_.emit_debt -= float(n);
            Emit(n);
        };
        float left = dt;
        const float cycle = std::max(duration, kMinCycle);
        // One step may cross several cycles. With a duration of 1, a clock at 0.9 and a step of
        // 0.3, it emits for 0.1, fires the burst, then emits for the remaining 0.2.
        while (rt_.emitting && rt_.cycle_time + left >= cycle) {
            emitFor(cycle - rt_.cycle_time);
            left -= cycle - rt_.cycle_time;
            if (!looping) {
                rt_.emitting = false;
                rt_.cycle_time = cycle;
            } else {
                rt_.cycle_time = 0;
                Emit(burstCount);
            }
        }
        if (rt_.emitting) {
            emitFor(left);
            rt_.cycle_time += left;
        }
    }
    if (!rt_.emitting && rt_.particles.empty()) rt_.playing = false;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return Mathf::Lerp(startSize, endSize, p.age / p.lifetime);
}

ColorRGBA ParticleSystem::ColorOf(const Particle& p) const {
    return ColorRGBA::Lerp(startColor, endColor, Mathf::Clamp01(p.age / p.lifetime));
}

void ParticleSystem::OnEnable() {
    auto& all = Enabled();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
    // An effect hidden while emitting resumes where it stood instead of restarting.
    rt_.awake_pending = !rt_.emitting;
}

void ParticleSystem::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void ParticleSystem::OnFrame() {
    if (rt_.awake_pending) {
        rt_.awake_pending = false;
        if (playOnAwake) {
            Start();  // the new particles begin their lives this frame
            return;
        }
    }
    Simulate(Time::deltaTime());
}

bool ParticleSystem::Call(std::string_view operation) {
    if (operation == "Play") Play();
    else if (operation == "Stop") Stop();
    else if (operation == "Clear") Clear();
    else return false;
    return true;
}

void ParticleSystem::Fields(FieldVisitor& v) {
    v("duration", duration);
    v("looping", looping);
    v("playOnAwake", playOnAwake);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("endSize", endSize);
    v("startColor", startColor);
    v("endColor", endColor);
    v("gravityModifier", gravityModifier);
    v("rateOverTime", rateOverTime);
    v("burstCount", burstCount);
    v("maxParticles", maxParticles);
    v("shape", shape);
    v("shapeRadius", shapeRadius);
    v("shapeAngle", shapeAngle);
    v("simulateInWorldSpace", simulateInWorldSpace);
    v("randomSeed", randomSeed);
    v("material", material);
}

}  // namespace grove
