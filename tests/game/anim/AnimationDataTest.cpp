// The animations as a designer writes them: every designer field read from scene data by its name,
// enumerations by their member names.
#include <gtest/gtest.h>

#include "anim/MoveAnimation.h"
#include "anim/RotateOneAnimation.h"
#include "anim/RotateRepeatAnimation.h"
#include "anim/RotateRepeatCurveAnimation.h"
#include "anim/ScaleAnimation.h"
#include "host/runtime/HeadlessHost.h"
#include "host/scene/Scene.h"
#include "support/JsonFixture.h"

namespace grove {
namespace {

// One object carries the five animation types, and its two children serve as targets for their
// references. Each block below takes one component and compares every field the scene text sets,
// so a new designer field needs both an entry in the text and a check here.
TEST(AnimationData, EveryDesignerFieldIsReadByName) {
    // The references name Target and Other, which appear only later in the text, as children; they
    // have to resolve all the same.
    auto root = test::BuildFromJson(R"({
      "name": "Root",
      "components": [
        {"type": "MoveAnimation", "PositionGlobalOrLocal": "Local", "EndPosition": [1, 2, 3],
         "_SelectTimeOrSpeed": "Speed", "TimeOrSpeed": 4, "ObjectToAnimation": {"ref": "Target"},
         "PlayOnCreate": true, "StartDelay": 0.5, "DestroyOnEnd": true},
        {"type": "RotateOneAnimation", "RotateGlobalOrLocal": "Local", "_SelectTimeOrSpeed": "Speed",
         "TimeOrSpeed": 45, "EndAngle": [90, 0, 0], "ObjectToAnimation": {"ref": "Target"},
         "PlayOnCreate": true, "StartDelay": 1, "DestroyOnEnd": true},
        {"type": "RotateRepeatAnimation", "RotateGlobalOrLocal": "Local", "_SelectRoundOrPinPong": "PinPong",
         "_SelectTimeOrSpeed": "Speed", "TimeOrSpeed": 30, "EndAngle": [0, 180, 0],
         "ObjectToAnimation": {"ref": "Target"}, "PlayOnCreate": true, "StartDelay": 2},
        {"type": "RotateRepeatCurveAnimation", "RotateGlobalOrLocal": "Local", "_SelectRoundOrPinPong": "PinPong",
         "Enable_X": true, "Curve_X": [{"time": 0, "value": 0}, {"time": 2, "value": 30}],
         "Enable_Y": true, "Curve_Y": [{"time": 0, "value": 5}],
         "Enable_Z": true, "Curve_Z": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10}],
         "ObjectToAnimation": {"ref": "Target"}, "PlayOnCreate": true, "StartDelay": 3},
        {"type": "ScaleAnimation",
         "Animations": [[{"time": 0, "value": 1}, {"time": 0.4, "value": 2}], [{"time": 0, "value": 0.5}]],
         "ObjectToAnimation": {"ref": "Target"}, "PlayOnCreate_0": true, "StartDelay": 0.25,
         "PhysicOnAnimation": [{"ref": "Target"}, {"ref": "Other", "component": "UpdatePhysicOnAnimation"}],
         "TestNumberAnimation": 1}],
      "children": [
        {"name": "Target", "components": [{"type": "UpdatePhysicOnAnimation"}]},
        {"name": "Other", "components": [{"type": "UpdatePhysicOnAnimation"}]}]
    })");
    // Stops the test here if nothing was built, since the lines below use root as a pointer.
    ASSERT_TRUE(root);
    SceneObject* target = root->Find("Target");
    SceneObject* other = root->Find("Other");

    auto* move = root->GetComponent<MoveAnimation>();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->PositionGlobalOrLocal, MoveAnimation::SelectGlobalOrLocal::Local);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(move->EndPosition, (Vec3{1, 2, 3}));
    EXPECT_EQ(move->_SelectTimeOrSpeed, MoveAnimation::SelectTimeOrSpeed::Speed);
    EXPECT_EQ(move->TimeOrSpeed, 4);
    // Compares addresses: the reference must lead to the very child found above, not to an equal
    // object.
    EXPECT_EQ(move->ObjectToAnimation.get(), target);
    EXPECT_TRUE(move->PlayOnCreate && move->DestroyOnEnd);
    EXPECT_EQ(move->StartDelay, 0.5f);

    auto* one = root->GetComponent<RotateOneAnimation>();
    ASSERT_TRUE(one);
    EXPECT_EQ(one->RotateGlobalOrLocal, RotateOneAnimation::SelectGlobalOrLocal::Local);
    EXPECT_EQ(one->_SelectTimeOrSpeed, RotateOneAnimation::SelectTimeOrSpeed::Speed);
    // TimeOrSpeed is 4, 45 and 30 in the three components that have it, so a value read into the
    // wrong one would show.
    EXPECT_EQ(one->TimeOrSpeed, 45);
    EXPECT_EQ(one->EndAngle, (Vec3{90, 0, 0}));
    EXPECT_EQ(one->ObjectToAnimation.get(), target);
    EXPECT_TRUE(one->PlayOnCreate && one->DestroyOnEnd);
    EXPECT_EQ(one->StartDelay, 1);

    auto* repeat = root->GetComponent<RotateRepeatAnimation>();
    ASSERT_TRUE(repeat);
    EXPECT_EQ(repeat->RotateGlobalOrLocal, RotateRepeatAnimation::SelectGlobalOrLocal::Local);
    // The scene text holds the bare member name "PinPong"; the loaded field must hold the matching
    // enumerator.
    EXPECT_EQ(repeat->_SelectRoundOrPinPong, RotateRepeatAnimation::SelectRoundOrPinPong::PinPong);
    EXPECT_EQ(repeat->_SelectTimeOrSpeed, RotateRepeatAnimation::SelectTimeOrSpeed::Speed);
    EXPECT_EQ(repeat->TimeOrSpeed, 30);
    EXPECT_EQ(repeat->EndAngle, (Vec3{0, 180, 0}));
    EXPECT_EQ(repeat->ObjectToAnimation.get(), target);
    EXPECT_TRUE(repeat->PlayOnCreate);
    EXPECT_EQ(repeat->StartDelay, 2);

    auto* curves = root->GetComponent<RotateRepeatCurveAnimation>();
    ASSERT_TRUE(curves);
    EXPECT_EQ(curves->RotateGlobalOrLocal, RotateRepeatCurveAnimation::SelectGlobalOrLocal::Local);
    EXPECT_EQ(curves->_SelectRoundOrPinPong, RotateRepeatCurveAnimation::SelectRoundOrPinPong::PinPong);
    EXPECT_TRUE(curves->Enable_X && curves->Enable_Y && curves->Enable_Z);
    // Length is the time of the last key, not the number of keys: X ends at 2 and Z at 0.5. Y has
    // a single key at time 0, so its value is checked instead.
    EXPECT_EQ(curves->Curve_X.Length(), 2);
    EXPECT_EQ(curves->Curve_Y.Evaluate(0), 5);
    EXPECT_EQ(curves->Curve_Z.Length(), 0.5f);
    EXPECT_EQ(curves->ObjectToAnimation.get(), target);
    EXPECT_TRUE(curves->PlayOnCreate);
    EXPECT_EQ(curves->StartDelay, 3);

    auto* scale = root->GetComponent<ScaleAnimation>();
    ASSERT_TRUE(scale);
    // The outer array is the list of animations and each inner array one curve's keys. The size is
    // asserted first because the next lines index into the list.
    ASSERT_EQ(scale->Animations.size(), 2u);
    // Exact comparison works because the 0.4 in the text is expected to arrive as the same float
    // as 0.4f.
    EXPECT_EQ(scale->Animations[0].Length(), 0.4f);
    EXPECT_EQ(scale->Animations[1].Evaluate(0), 0.5f);
    EXPECT_EQ(scale->ObjectToAnimation.get(), target);
    // This type's field carries the _0 suffix, and the scene text has to use it too.
    EXPECT_TRUE(scale->PlayOnCreate_0);
    EXPECT_EQ(scale->StartDelay, 0.25f);
    ASSERT_EQ(scale->PhysicOnAnimation.size(), 2u);
    // The first reference names only the object and the second names the component as well; both
    // must arrive at the UpdatePhysicOnAnimation on their object.
    EXPECT_EQ(scale->PhysicOnAnimation[0].get(), target->GetComponent<UpdatePhysicOnAnimation>());
    EXPECT_EQ(scale->PhysicOnAnimation[1].get(), other->GetComponent<UpdatePhysicOnAnimation>());
    EXPECT_EQ(scale->TestNumberAnimation, 1);
}

// The component is made directly, without scene data, so the curves are the ones its members start
// with. Two keys one second apart give an axis a length even when no curve was written for it.
TEST(AnimationData, AnAxisCurveLeftAtItsDefaultHoldsZeroForOneSecond) {
    RotateRepeatCurveAnimation curves;
    for (const Curve* c : {&curves.Curve_X, &curves.Curve_Y, &curves.Curve_Z}) {
        ASSERT_EQ(c->keys().size(), 2u);
        EXPECT_EQ(c->Length(), 1);
        // Halfway between the keys, so the curve is shown to be flat there and not just zero at
        // its ends.
        EXPECT_EQ(c->Evaluate(0.5f), 0);
    }
}

// Cloning in the middle of a play must copy neither the running state nor the end callback, and
// must not disturb the original. The clone is checked at once for the first, and the callback
// count and final position after more steps settle the rest.
TEST(AnimationData, ACloneOfARunningAnimationStartsIdle) {
    HeadlessHost host{0.25f};
    int ends = 0;
    // One callback shared by three plays; it holds `ends` by reference, so the total covers them
    // all.
    Callback count([&] { ++ends; });
    SceneObject* original = host.scene().CreateObject("Original");
    auto* move = original->AddComponent<MoveAnimation>();
    auto* one = original->AddComponent<RotateOneAnimation>();
    auto* scale = original->AddComponent<ScaleAnimation>();
    // A component added in code is given its curve here, before Play(0, count) is called on it.
    scale->Animations = {Curve::Linear(0, 1, 1, 2)};
    // The two repeating animations get no callback, so they add nothing to the count and only
    // their idle clones matter.
    original->AddComponent<RotateRepeatAnimation>()->Play();
    original->AddComponent<RotateRepeatCurveAnimation>()->Play();
    move->Play({4, 0, 0}, count);
    one->Play(count);
    scale->Play(0, count);
    // Puts all five plays under way before the clone is made.
    host.Step(2);

    SceneObject* clone = host.scene().Instantiate(*original);
    EXPECT_FALSE(clone->GetComponent<MoveAnimation>()->IsPlaying());
    EXPECT_FALSE(clone->GetComponent<RotateOneAnimation>()->IsPlaying());
    EXPECT_FALSE(clone->GetComponent<RotateRepeatAnimation>()->IsPlaying());
    EXPECT_FALSE(clone->GetComponent<RotateRepeatCurveAnimation>()->IsPlaying());
    EXPECT_FALSE(clone->GetComponent<ScaleAnimation>()->IsPlay());
    // The clone lives in the same scene and is stepped along with the original, so a callback it
    // had taken over would push the count past 3.
    host.Step(4);
    EXPECT_EQ(ends, 3) << "each end callback once, from the original only";
    // The original ends exactly on the target given to Play, which also shows that being cloned
    // did not stop it.
    EXPECT_EQ(original->transform().position(), (Vec3{4, 0, 0}));
}

}  // namespace
}  // namespace grove
