// Particle effects through the headless host: plays counted, a cycle's burst and rate, the end of
// a one-shot effect, children played with their parent, hidden effects, and clones.
#include <gtest/gtest.h>

#include "host/render/ParticleSystem.h"
#include "host/runtime/HeadlessHost.h"
#include "host/scene/Scene.h"

namespace grove {
namespace {

// Makes a quiet one-shot effect: nothing starts by itself, no steady rate, and a burst of 12
// particles that live half a second within a one-second cycle. Each test changes only the values
// it is about, calls Play(), then moves time on by stepping the host and reads the counts. Because
// lifetime and cycle differ, a test can tell an effect that has no particles left from one that
// has finished. The optional parent places the effect under another object.
ParticleSystem* Effect(HeadlessHost& host, const char* name = "Effect", SceneObject* parent = nullptr) {
    auto* ps = host.scene().CreateObject(name, parent)->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->rateOverTime = 0;
    ps->burstCount = 12;
    return ps;
}

TEST(ParticleSystem, PlaysAreCountedAndAOneShotEndsAfterItsLastParticle) {
    // A step is 0.05 s, so 20 steps make up one cycle.
    HeadlessHost host(0.05f);
    ParticleSystem* ps = Effect(host);
    host.Step(3);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->playCount(), 0);

    ps->Play();
    EXPECT_EQ(ps->playCount(), 1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12u) << "the burst leaves at once";
    host.Step(2);
    ps->Play();
    EXPECT_EQ(ps->playCount(), 2) << "every call counts";
    EXPECT_EQ(ps->particleCount(), 12u) << "playing on while emitting: no second burst";

    // With the 2 steps above this makes 10 since the first Play().
    host.Step(8);  // 0.5 s: the burst's lifetime is over, the cycle is not
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_TRUE(ps->isPlaying()) << "still in its one-second cycle";
    // 22 steps in all, 1.1 s, which is past the end of the cycle with no particle left alive.
    host.Step(12);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
}

TEST(ParticleSystem, RateEmitsOverTheCycleAndParticlesMoveAndFade) {
    HeadlessHost host(0.02f);
    ParticleSystem* ps = Effect(host);
    ps->burstCount = 0;
    ps->rateOverTime = 50;
    // Longer than the whole run, so no particle dies before the count: 50 a second for one second
    // leaves exactly 50.
    ps->startLifetime = 10;
    ps->startSpeed = 2;
    ps->startColor = {1, 1, 1, 1};
    ps->endColor = {1, 1, 1, 0};
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->Play();
    host.RunFor(2);
    EXPECT_EQ(ps->particleCount(), 50u) << "50 a second over a one-second cycle";
    EXPECT_FALSE(ps->isEmitting());
    const auto& p = ps->particles().front();
    // The slack of 0.05 is a little more than the 0.04 a particle covers in one step at speed 2.
    EXPECT_NEAR(p.position.Length(), 2 * p.age, 0.05f) << "flies at startSpeed from the centre";
    // At most 2 s into a life of 10 s, the particle is partly faded, so its alpha lies strictly
    // between the start's 1 and the end's 0.
    EXPECT_LT(ps->ColorOf(p).a, 1);
    EXPECT_GT(ps->ColorOf(p).a, 0);
}

TEST(ParticleSystem, LoopingEffectBurstsEachCycleUntilStopped) {
    HeadlessHost host(0.1f);
    ParticleSystem* ps = Effect(host);
    ps->looping = true;
    ps->startLifetime = 10;
    ps->burstCount = 3;
    ps->Play();
    // The extra 0.05 s takes the run past the 2 s mark so that the third burst is included, still
    // well short of a fourth.
    host.RunFor(2.05);
    EXPECT_EQ(ps->particleCount(), 9u) << "bursts at 0, 1 and 2 s";
    ps->Stop();
    // Long enough for bursts at 3 and 4 s, which would make 15 if the loop went on. The 9 are
    // still within their 10 s life, so the effect counts as playing.
    host.RunFor(2);
    EXPECT_EQ(ps->particleCount(), 9u) << "stopping ends emission only";
    EXPECT_TRUE(ps->isPlaying());
    // Clearing removes the live particles too, and with none left the effect is over at once.
    ps->Stop(true, /*clear=*/true);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, PlayReachesShownChildEffects) {
    HeadlessHost host;
    ParticleSystem* parent = Effect(host, "Parent");
    ParticleSystem* child = Effect(host, "Sparks", &parent->gameObject());
    ParticleSystem* hidden = Effect(host, "Hidden", &parent->gameObject());
    // Hidden before the parent plays, so the call must pass it by and leave its count at 0.
    hidden->gameObject().SetActive(false);
    parent->Play();
    EXPECT_EQ(child->playCount(), 1);
    EXPECT_TRUE(child->isPlaying());
    EXPECT_EQ(hidden->playCount(), 0);
    child->Play(false);
    EXPECT_EQ(parent->playCount(), 1) << "a child's play stays with the child";
}

TEST(ParticleSystem, HiddenEffectStandsStillAndCloneStartsFresh) {
    HeadlessHost host(0.05f);
    ParticleSystem* ps = Effect(host);
    ps->Play();
    host.Step(2);
    // Kept as a number, to compare with after the effect has been hidden and shown again.
    const float age = ps->particles().front().age;
    ps->gameObject().SetActive(false);
    // One second, twice the particle's lifetime: had time passed for the hidden effect, the
    // particle would be gone.
    host.Step(20);
    EXPECT_FLOAT_EQ(ps->particles().front().age, age);
    ps->gameObject().SetActive(true);
    host.Step();
    EXPECT_GT(ps->particles().front().age, age);

    // Cloned in the middle of a play, so the source has a count and live particles that the clone
    // must not take over.
    SceneObject* copy = host.scene().Instantiate(ps->gameObject());
    auto* c = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(c->playCount(), 0);
    EXPECT_EQ(c->particleCount(), 0u);
    EXPECT_EQ(c->burstCount, 12) << "designer values come along";
}

TEST(ParticleSystem, PlayOnAwakeStartsOnTheFrameAfterBeingShownWithoutCountingAPlay) {
    HeadlessHost host;
    // Built outside the scene and without Effect(), which turns playOnAwake off; this test relies
    // on its default. Adopt() takes over the object, and ps still points to the component inside
    // it.
    auto object = std::make_unique<SceneObject>("Collect");
    auto* ps = object->AddComponent<ParticleSystem>();
    ps->burstCount = 4;
    object->SetActive(false);
    SceneObject* placed = host.scene().Adopt(std::move(object));
    EXPECT_FALSE(ps->isPlaying());
    host.Step();
    EXPECT_FALSE(ps->isPlaying()) << "hidden";
    placed->SetActive(true);
    EXPECT_FALSE(ps->isPlaying()) << "code that shows it may still set it up";
    host.Step();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 4u);
    // The count follows calls to Play() only, so an automatic start leaves it at 0.
    EXPECT_EQ(ps->playCount(), 0);
}

}  // namespace
}  // namespace grove
