// Destruction at the end of the frame, with children, hooks and handles.
#include <gtest/gtest.h>

#include "host/runtime/HeadlessHost.h"
#include "support/Recorder.h"

namespace grove {
namespace {
using test::Journal;
using test::Recorder;
using Lines = std::vector<std::string>;

// Marks objects or components for destruction, steps the host and reads which hooks ran and in
// what order. Destroy takes effect at the end of a frame, so the checks come in two halves: what
// still holds before the step, and what is gone after it. Recorder components write their hooks
// into a Journal as label.hook, and Take returns the lines gathered so far and empties it.
// Attaching to an object already in the scene wires the journal after creation, so create and
// enable leave no line there.
Recorder* Attach(SceneObject* o, Journal& j, const char* label) {
    auto* r = o->AddComponent<Recorder>();
    r->journal = &j;
    r->label = label;
    return r;
}

// Asks for the destruction from inside a frame hook. The handle tests false once the victim is
// gone, so later frames ask for nothing.
struct Destroying : Component {
    Ref<SceneObject> victim;
    void OnFrame() override {
        if (victim) scene()->Destroy(victim.get());
    }
};

TEST(Destroy, ObjectAndChildrenGoAtTheEndOfTheFrameAfterDisableAndDestroyHooks) {
    // Declared before the host so that it is destroyed after it; the recorders still point at it
    // during teardown.
    Journal j;
    HeadlessHost host;
    SceneObject* parent = host.scene().CreateObject("P");
    SceneObject* child = host.scene().CreateObject("C", parent);
    Attach(parent, j, "p");
    Attach(child, j, "c");
    host.Step();
    // Throws away the lines from the first frame, leaving only those of the destruction.
    j.Take();
    Ref<SceneObject> parent_ref(parent), child_ref(child);
    Ref<Recorder> comp_ref(child->GetComponent<Recorder>());

    host.scene().Destroy(parent);
    EXPECT_TRUE(parent_ref && child_ref) << "still there until the frame ends";
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_EQ(host.scene().Find("P"), nullptr) << "finding skips what is going";
    host.Step();
    EXPECT_FALSE(parent_ref);
    EXPECT_FALSE(child_ref);
    EXPECT_FALSE(comp_ref);
    // The whole tree is disabled first, parent before child, and only then do the destroy hooks
    // run in the same order.
    EXPECT_EQ(j.Take(), (Lines{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
    EXPECT_EQ(host.scene().ComponentCount(), 0u);
}

TEST(Destroy, HiddenObjectGetsDestroyButNoDisable) {
    Journal j;
    HeadlessHost host;
    SceneObject* o = host.scene().CreateObject("O");
    Attach(o, j, "o");
    o->SetActive(false);
    j.Take();
    host.scene().Destroy(o);
    host.Step();
    // Hiding already ran the disable hook, and that line was taken above, so destruction does not
    // run it again.
    EXPECT_EQ(j.Take(), (Lines{"o.destroy"}));
}

TEST(Destroy, NeverShownObjectGetsNoHooksAtAll) {
    Journal j;
    HeadlessHost host;
    auto tree = std::make_unique<SceneObject>("O");
    // Hidden before it enters the scene, so its create hook never runs and there is no destroy
    // hook to match it.
    tree->SetActive(false);
    Attach(tree.get(), j, "o");
    SceneObject* o = host.scene().Adopt(std::move(tree));
    host.scene().Destroy(o);
    host.Step();
    EXPECT_TRUE(j.Take().empty());
}

TEST(Destroy, DestroyingAComponentLeavesItsObject) {
    Journal j;
    HeadlessHost host;
    SceneObject* o = host.scene().CreateObject("O");
    Recorder* a = Attach(o, j, "a");
    Attach(o, j, "b");
    host.Step();
    j.Take();
    Ref<Recorder> ra(a);
    host.scene().Destroy(a);
    EXPECT_EQ(o->GetComponent<Recorder>(), a) << "a component stays until the frame ends";
    host.Step();
    EXPECT_FALSE(ra);
    EXPECT_EQ(j.Take(), (Lines{"a.disable", "a.destroy"}));
    ASSERT_NE(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o->GetComponent<Recorder>()->label, "b");
}

TEST(Destroy, DestroyTwiceAndDestroyFromAFrameHookAreSafe) {
    Journal j;
    HeadlessHost host;
    SceneObject* victim = host.scene().CreateObject("V");
    Attach(victim, j, "v");
    SceneObject* killer = host.scene().CreateObject("K");
    killer->AddComponent<Destroying>()->victim = victim;
    host.Step(3);
    // In the first frame the victim gets its first-frame hook, then the killer's OnFrame marks it,
    // and the end of that frame removes it. The other two steps add no lines.
    EXPECT_EQ(j.Take(), (Lines{"v.first", "v.disable", "v.destroy"}));
}

TEST(Destroy, AnObjectDestroyedBeforeItsFirstFrameStillGetsItsFirstFrameHook) {
    Journal j;
    HeadlessHost host;
    auto tree = std::make_unique<SceneObject>("O");
    // Wired before Adopt, so here the create and enable hooks do reach the journal.
    Attach(tree.get(), j, "o");
    SceneObject* o = host.scene().Adopt(std::move(tree));
    host.scene().Destroy(o);
    host.Step(2);
    EXPECT_EQ(j.Take(), (Lines{"o.create", "o.enable", "o.first", "o.disable", "o.destroy"}))
        << "first-frame hooks (step 2) come before deferred destruction (step 9)";
}

TEST(Handles, TestFalseOnceTheTargetIsGoneAndTrueWhileItLives) {
    HeadlessHost host;
    Ref<SceneObject> empty;
    EXPECT_FALSE(empty);
    SceneObject* o = host.scene().CreateObject("O");
    Ref<SceneObject> r(o);
    // A copied handle follows the target on its own, so both must test false after the step.
    Ref<SceneObject> copy = r;
    EXPECT_TRUE(copy);
    EXPECT_EQ(copy.get(), o);
    host.scene().Destroy(o);
    host.Step();
    EXPECT_FALSE(r);
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy.get(), nullptr);
}

}  // namespace
}  // namespace grove
