// Lifecycle hooks through the headless host: order at placing and cloning, hidden objects,
// show/hide, a component's own switch, and the first-frame hook.
#include <gtest/gtest.h>

#include "host/runtime/HeadlessHost.h"
#include "host/scene/Template.h"
#include "support/Recorder.h"

namespace grove {
namespace {
using test::Journal;
using test::Recorder;
using Lines = std::vector<std::string>;

// Builds a root and a child that each carry a Recorder, brings them into a scene by adopting or
// cloning, and compares the journal with the expected hook order. The journal is wired before the
// tree enters the scene, so even the create hooks are noted. Take empties the journal, so each
// check sees only the lines since the last one. Frame hooks are counted in frames but leave a line
// only when log_frames is on.
std::unique_ptr<SceneObject> MakeTree(Journal& j, bool childHidden = false) {
    auto root = std::make_unique<SceneObject>("Root");
    auto* r = root->AddComponent<Recorder>();
    r->journal = &j;
    r->label = "root";
    auto child = std::make_unique<SceneObject>("Child");
    auto* c = child->AddComponent<Recorder>();
    c->journal = &j;
    c->label = "child";
    if (childHidden) child->SetActive(false);
    root->AddChild(std::move(child));
    return root;
}

TEST(Hooks, PlacingRunsCreateThenEnableAndFirstFrameBeforeTheFirstFrameHook) {
    Journal j;  // outlives the host, whose teardown still runs hooks
    HeadlessHost host;
    SceneObject* root = host.scene().Adopt(MakeTree(j));
    // Each object gets create and enable together before its child is visited; the tree is not
    // created as a whole first.
    EXPECT_EQ(j.Take(), (Lines{"root.create", "root.enable", "child.create", "child.enable"}));
    root->GetComponent<Recorder>()->log_frames = true;
    host.Step();
    // Both first-frame hooks come before any frame hook. Only the root logs frames, which is why
    // there is no child.frame line.
    EXPECT_EQ(j.Take(), (Lines{"root.first", "child.first", "root.frame"}));
    host.Step();
    EXPECT_EQ(j.Take(), (Lines{"root.frame"}));
}

TEST(Hooks, CloneOfATemplateRunsTheSameHooksAsLoading) {
    Journal j;  // outlives the host, whose teardown still runs hooks
    HeadlessHost host;
    Template tpl("t.json", MakeTree(j));
    EXPECT_TRUE(j.Take().empty()) << "a template's objects get no hooks";
    host.scene().Instantiate(tpl);
    EXPECT_EQ(j.Take(), (Lines{"root.create", "root.enable", "child.create", "child.enable"}));
    host.Step();
    EXPECT_EQ(j.Take(), (Lines{"root.first", "child.first"}));
}

TEST(Hooks, HiddenObjectGetsNoHooksUntilFirstShown) {
    Journal j;  // outlives the host, whose teardown still runs hooks
    HeadlessHost host;
    SceneObject* root = host.scene().Adopt(MakeTree(j, /*childHidden=*/true));
    SceneObject* child = root->Find("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(j.Take(), (Lines{"root.create", "root.enable"}));
    host.Step(3);
    // Three steps pass and the hidden child leaves no line, while the root's first-frame hook runs
    // just once.
    EXPECT_EQ(j.Take(), (Lines{"root.first"}));
    EXPECT_EQ(child->GetComponent<Recorder>()->frames, 0);
    child->SetActive(true);
    // Showing the child runs its create and enable inside SetActive, without waiting for a step.
    // Its first-frame hook waits for the next one.
    EXPECT_EQ(j.Take(), (Lines{"child.create", "child.enable"}));
    host.Step();
    EXPECT_EQ(j.Take(), (Lines{"child.first"}));
    EXPECT_EQ(child->GetComponent<Recorder>()->frames, 1);
}

TEST(Hooks, ShowAndHideRunEnableAndDisableDownTheTree) {
    Journal j;  // outlives the host, whose teardown still runs hooks
    HeadlessHost host;
    SceneObject* root = host.scene().Adopt(MakeTree(j));
    host.Step();
    j.Take();
    root->SetActive(false);
    EXPECT_EQ(j.Take(), (Lines{"root.disable", "child.disable"}));
    EXPECT_FALSE(root->Find("Child")->activeInHierarchy());
    // Hiding the parent leaves the child's own flag alone, so showing the parent again brings the
    // child back.
    EXPECT_TRUE(root->Find("Child")->activeSelf());
    host.Step();
    // The single frame counted is the one stepped before hiding.
    EXPECT_EQ(root->GetComponent<Recorder>()->frames, 1) << "no frame hook while hidden";
    root->SetActive(true);
    EXPECT_EQ(j.Take(), (Lines{"root.enable", "child.enable"})) << "no second creation or first-frame hook";
    host.Step();
    EXPECT_TRUE(j.Take().empty());
}

TEST(Hooks, ComponentSwitchRunsItsOwnHooksOnly) {
    Journal j;  // outlives the host, whose teardown still runs hooks
    HeadlessHost host;
    SceneObject* root = host.scene().Adopt(MakeTree(j));
    host.Step();
    j.Take();
    auto* r = root->GetComponent<Recorder>();
    r->SetEnabled(false);
    host.Step();
    EXPECT_EQ(j.Take(), (Lines{"root.disable"}));
    // The count stays at 1 because the step after switching off skips this component, though its
    // object is still shown.
    EXPECT_EQ(r->frames, 1);
    r->SetEnabled(true);
    EXPECT_EQ(j.Take(), (Lines{"root.enable"}));
}

TEST(Hooks, ComponentOffAtStartGetsFirstFrameWhenSwitchedOn) {
    Journal j;  // outlives the host, whose teardown still runs hooks
    HeadlessHost host;
    auto tree = MakeTree(j);
    // Switched off before the tree is adopted: create still runs, but enable and the first-frame
    // hook are put off until the switch goes on.
    tree->GetComponent<Recorder>()->SetEnabled(false);
    SceneObject* root = host.scene().Adopt(std::move(tree));
    EXPECT_EQ(j.Take(), (Lines{"root.create", "child.create", "child.enable"}));
    host.Step();
    EXPECT_EQ(j.Take(), (Lines{"child.first"}));
    root->GetComponent<Recorder>()->SetEnabled(true);
    host.Step();
    // Enable runs at once in SetEnabled and the first-frame hook in the step after it, so both are
    // in the journal by now.
    EXPECT_EQ(j.Take(), (Lines{"root.enable", "root.first"}));
}

TEST(Hooks, FocusAndPauseReachShownComponents) {
    Journal j;  // outlives the host, whose teardown still runs hooks
    HeadlessHost host;
    host.scene().Adopt(MakeTree(j, true));
    j.Take();
    host.SetFocus(false);
    host.SetPause(true);
    host.SetPause(false);
    // Only the root answers, because the child was hidden from the start.
    EXPECT_EQ(j.Take(), (Lines{"root.unfocus", "root.pause", "root.resume"}));
}

TEST(Hooks, PhysicsStepHooksRunOncePerFixedStep) {
    Journal j;
    HeadlessHost host(0.05f);  // 2.5 fixed steps a frame
    SceneObject* root = host.scene().Adopt(MakeTree(j));
    host.Step(2);
    // The half step left over from the first frame carries into the second: 2 steps, then 3.
    // Dropping it would give 4.
    EXPECT_EQ(root->GetComponent<Recorder>()->steps, 5);
}

}  // namespace
}  // namespace grove
