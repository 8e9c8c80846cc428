// The dissolve through the headless host: one object's own material only, the clamp of the last
// step, restarts from where the value stands, and the self-start.
#include <gtest/gtest.h>

#include "anim/DissolveShaderAnimation.h"
#include "host/render/MeshRenderer.h"
#include "host/runtime/HeadlessHost.h"

namespace grove {
namespace {

// Runs dissolves on objects that share one material and watches the _Range value each object's
// renderer reports. Add resets the shared _Range to 1 and hangs a renderer and a
// DissolveShaderAnimation on a new object, so a dissolve starts from 1 and heads for ToRange. A
// test steps the host once before calling Play, which itself takes the first step of the dissolve;
// frame counts after Play are therefore one short of the steps taken.
struct Fixture {
    explicit Fixture(float delta = 0.1f) : host(delta) {}
    HeadlessHost host;
    MaterialRef shared{std::make_shared<Material>("Dissolve")};

    DissolveShaderAnimation* Add(const std::string& name, float timeAnimation = 1, float toRange = 0) {
        shared.ptr->SetFloat("_Range", 1);
        SceneObject* o = host.scene().CreateObject(name);
        o->AddComponent<MeshRenderer>()->sharedMaterial = shared;
        auto* d = o->AddComponent<DissolveShaderAnimation>();
        d->TimeAnimation = timeAnimation;
        d->ToRange = toRange;
        return d;
    }
    static float Range(DissolveShaderAnimation* d) { return d->GetComponent<MeshRenderer>()->GetFloat("_Range"); }
};

TEST(DissolveShaderAnimation, ChangesThisObjectsOwnMaterialOnlyAndEndsExactlyOnToRange) {
    Fixture f;
    auto* a = f.Add("A");
    auto* b = f.Add("B");
    f.host.Step();
    a->Play();  // the first step happens in the call
    EXPECT_NEAR(Fixture::Range(a), 0.9f, 1e-5);
    // Five steps of 0.1 s with the one inside Play, so half of the way from 1 to 0.
    f.host.Step(4);
    EXPECT_NEAR(Fixture::Range(a), 0.5f, 1e-5);
    EXPECT_EQ(Fixture::Range(b), 1.0f);
    EXPECT_EQ(f.shared.ptr->GetFloat("_Range"), 1.0f);
    // Eleven steps in all, one more than the second needs, so a rounded sum of 0.1 s steps cannot
    // leave the dissolve just short of its end; the timer is still expected to stop on
    // TimeAnimation.
    f.host.Step(6);
    EXPECT_EQ(Fixture::Range(a), 0.0f);
    EXPECT_FALSE(a->is_playing);
    EXPECT_EQ(a->timer, a->TimeAnimation);
}

TEST(DissolveShaderAnimation, AFrameLongerThanTheDissolveWritesToRangeAtOnce) {
    Fixture f(0.3f);
    auto* d = f.Add("A", 0.2f, 0.25f);
    f.host.Step();
    d->Play();
    EXPECT_EQ(Fixture::Range(d), 0.25f);
    EXPECT_FALSE(d->is_playing);
}

TEST(DissolveShaderAnimation, PlayAfterStopOrWhilePlayingStartsFromTheValueNow) {
    Fixture f;
    auto* d = f.Add("A", 1, 0);
    f.host.Step();
    d->Play();
    f.host.Step(2);  // 0.3 of the way: 0.7
    d->Stop();
    f.host.Step(3);
    EXPECT_NEAR(Fixture::Range(d), 0.7f, 1e-5) << "Stop keeps the value";

    d->ToRange = 1.7f;
    // The distance is 1.7 - 0.7 = 1 over one second, so the step inside Play adds 0.1.
    d->Play();
    EXPECT_NEAR(d->onRange, 0.7f, 1e-5);
    EXPECT_NEAR(Fixture::Range(d), 0.8f, 1e-5);
    f.host.Step(4);  // restart half-way, from 1.2
    d->Play();
    EXPECT_NEAR(d->onRange, 1.2f, 1e-5);
    // Nine steps since the restart, 0.9 s: had the old timer run on, the dissolve would have ended
    // by now.
    f.host.Step(8);
    EXPECT_TRUE(d->is_playing) << "the full TimeAnimation runs again";
    f.host.Step(2);
    EXPECT_NEAR(Fixture::Range(d), 1.7f, 1e-6);
    EXPECT_FALSE(d->is_playing);
}

TEST(DissolveShaderAnimation, ToRangeEqualToTheStartHoldsTheValueForTheWholeTime) {
    Fixture f;
    auto* d = f.Add("A", 0.5f, 1);
    f.host.Step();
    d->Play();
    // With the step inside Play this reaches 0.4 s of 0.5 s; an unchanged value must not end the
    // dissolve early.
    for (int i = 0; i < 3; ++i) {
        f.host.Step();
        EXPECT_EQ(Fixture::Range(d), 1.0f);
        EXPECT_TRUE(d->is_playing);
    }
    f.host.Step(2);
    EXPECT_EQ(Fixture::Range(d), 1.0f);
    EXPECT_FALSE(d->is_playing);
}

TEST(DissolveShaderAnimation, StartsByItselfOnlyWithPlayOnCreateAfterItsDelay) {
    Fixture f;
    auto* idle = f.Add("Idle");
    auto* self = f.Add("Self");
    self->PlayOnCreate = true;
    self->StartDelay = 0.5f;
    f.host.Step(5);  // first frame, then 0.4 s
    EXPECT_FALSE(self->is_playing);
    f.host.Step();
    EXPECT_TRUE(self->is_playing);
    f.host.Step(20);
    EXPECT_EQ(Fixture::Range(self), 0.0f);
    EXPECT_FALSE(idle->is_playing);
    EXPECT_EQ(Fixture::Range(idle), 1.0f);
}

TEST(DissolveShaderAnimation, AZeroDurationEndsOnToRangeWithoutDividingByIt) {
    Fixture f;
    auto* d = f.Add("A", 0, 0.4f);
    f.host.Step();
    d->Play();
    EXPECT_EQ(Fixture::Range(d), 0.4f);
    EXPECT_FALSE(d->is_playing);
}

}  // namespace
}  // namespace grove
