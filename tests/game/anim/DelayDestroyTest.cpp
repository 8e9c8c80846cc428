// Delayed destruction counts from the object's first frame, which for an object placed hidden is
// the frame after it is first shown.
#include <gtest/gtest.h>

#include "anim/DelayDestroy.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Time.h"

namespace grove {
namespace {

TEST(DelayDestroy, DefaultDelayRemovesTheObjectAndChildrenThreeSecondsAfterItsFirstFrame) {
    HeadlessHost host(0.1f);
    auto fx = std::make_unique<SceneObject>("Effect");
    fx->AddComponent<DelayDestroy>();
    fx->AddChild(std::make_unique<SceneObject>("Spark"));
    fx->SetActive(false);
    Ref<SceneObject> effect = host.scene().Adopt(std::move(fx));
    Ref<SceneObject> spark = effect->Find("Spark");
    host.RunFor(2.0);  // hidden: no first frame yet, so no countdown

    effect->SetActive(true);
    host.Step();  // first-frame hook
    const double shown = Time::time();
    ASSERT_TRUE(host.RunUntil([&] { return !effect; }, 5.0));
    EXPECT_NEAR(Time::time() - shown, 3.0, 0.1 + 1e-6);
    EXPECT_FALSE(spark);
}

TEST(DelayDestroy, ObjectDestroyedEarlierByOthersEndsTheWaitQuietly) {
    HeadlessHost host(0.1f);
    SceneObject* fx = host.scene().CreateObject("Effect");
    fx->AddComponent<DelayDestroy>()->TimeDelay = 1;
    host.Step();
    host.scene().Destroy(fx);
    host.Step();
    EXPECT_EQ(host.scene().routines().RunningCount(), 0u);
    host.RunFor(2.0);
    EXPECT_TRUE(host.scene().roots().empty());
}

}  // namespace
}  // namespace grove
