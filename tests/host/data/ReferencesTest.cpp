// References inside a file, references to templates, and what cloning does with both.
#include <gtest/gtest.h>

#include "DataProbe.h"
#include "host/data/TemplateStore.h"
#include "host/runtime/HeadlessHost.h"
#include "support/JsonFixture.h"
#include "support/TempAssetRoot.h"

namespace grove {
namespace {
using test::DataProbe;
using test::DataTarget;
using test::TempAssetRoot;

// Covers each form of "ref": a bare name, a nested path, "." and a path with an explicit
// component. The field's type decides what is fetched: Other takes the object itself, Target a
// DataTarget component on it.
TEST(References, ResolveToTheNamedObjectOrComponentAnywhereInTheFile) {
    TempAssetRoot root;
    root.Write("t/pair.json", R"({"name": "Pair", "children": [{"name": "Inner", "components": [{"type": "DataTarget"}]}]})");
    // Refs point forwards and backwards; "X" and "A/X" are different objects; "." is the top.
    auto level = test::BuildFromJson(R"({"name": "Level",
        "components": [{"type": "DataProbe", "Other": {"ref": "A/X"}, "Target": {"ref": "X"}}],
        "children": [
          {"name": "X", "components": [{"type": "DataProbe", "Other": {"ref": "."}, "Target": {"ref": "I/Inner"}},
                                       {"type": "DataTarget", "Value": 1}, {"type": "DataTarget", "Value": 2}]},
          {"name": "A", "children": [{"name": "X", "components": [
              {"type": "DataProbe", "Target": {"ref": "X", "component": "DataTarget"}, "Other": {"ref": "A"}}]}]},
          {"name": "I", "template": "t/pair.json"}]})");
    ASSERT_TRUE(level);
    SceneObject* x = level->Find("X");
    SceneObject* ax = level->Find("A/X");
    auto* top = level->GetComponent<DataProbe>();
    EXPECT_EQ(top->Other.get(), ax);
    // X carries two DataTargets, with Value 1 and 2. The reference names no component, so the one
    // listed first, Value 1, is taken.
    EXPECT_EQ(top->Target.get(), x->GetComponents<DataTarget>()[0]) << "the first fitting component";
    EXPECT_EQ(x->GetComponent<DataProbe>()->Other.get(), level.get());
    EXPECT_EQ(x->GetComponent<DataProbe>()->Target.get(), level->Find("I/Inner")->GetComponent<DataTarget>())
        << "a path may lead into a template instance";
    EXPECT_EQ(ax->GetComponent<DataProbe>()->Target.get(), x->GetComponents<DataTarget>()[0])
        << "paths start at the top of the file, not at the object that holds the field";
    // The holder is A/X and the path is "A", so a reference may also point at the holder's own
    // parent.
    EXPECT_EQ(ax->GetComponent<DataProbe>()->Other.get(), level->Find("A"));
}

TEST(References, ATemplateIsLoadedOnceAndItsHandlesGoFalseOnReset) {
    TempAssetRoot root;
    root.Write("t/tree.json", R"({"name": "Tree"})");
    auto a = test::BuildFromJson(R"({"components": [{"type": "DataProbe", "Prefab": {"template": "t/tree.json"}}]})");
    // A different spelling of the same path: "t/../t/tree.json" reduces to "t/tree.json", so both
    // objects must end up with one shared template.
    auto b = test::BuildFromJson(R"({"components": [{"type": "DataProbe", "Prefab": {"template": "t/../t/tree.json"}}]})");
    ASSERT_TRUE(a && b);
    Ref<Template> tree = a->GetComponent<DataProbe>()->Prefab;
    ASSERT_TRUE(tree);
    // Compares addresses, not contents: two separately loaded copies of the same file would fail
    // here.
    EXPECT_EQ(tree.get(), b->GetComponent<DataProbe>()->Prefab.get());
    EXPECT_EQ(tree->path(), "t/tree.json");
    // The store is shared by the whole process, so a count of one also depends on no other test's
    // templates still being in it.
    EXPECT_EQ(TemplateStore::Shared().Count(), 1u);
    TemplateStore::Reset();
    // The handle is a local copy and the object it came from is still alive, yet it turns false:
    // holding a Ref does not keep a template loaded past Reset.
    EXPECT_FALSE(tree);
}

// A template whose root points inside itself (Seed, Ground and its target, a press list) and
// outside (another template); a block instance in it points at the level's seed through "set".
constexpr const char* kLevel = R"({"name": "Level",
  "components": [{"type": "DataProbe", "Other": {"ref": "Seed"}, "Target": {"ref": "Ground"},
                  "Prefab": {"template": "t/tree.json"},
                  "OnPress": [{"target": {"ref": "Ground", "component": "DataTarget"}, "call": "Bump"}]}],
  "children": [{"name": "Seed"}, {"name": "Ground", "components": [{"type": "DataTarget"}]},
               {"name": "B3", "template": "t/block.json", "set": {"DataProbe": {"Other": {"ref": "Seed"}}}}]})";

// Clones a level template into a scene, then clones one block out of that clone. The rule in both
// rounds: a reference to something under the cloned root moves to the matching copy, and any other
// reference keeps its old target.
TEST(References, CloneRemapsReferencesInsideTheTemplateAndKeepsThoseOutside) {
    TempAssetRoot root;
    root.Write("t/tree.json", R"({"name": "Tree"})");
    root.Write("t/block.json", R"({"name": "Block", "components": [{"type": "DataProbe", "Target": {"ref": "Visual"}}],
        "children": [{"name": "Visual", "components": [{"type": "DataTarget"}]}]})");
    root.Write("t/level.json", kLevel);
    auto level = TemplateStore::Shared().Get("t/level.json");
    ASSERT_TRUE(level.ok()) << level.error().Message();
    // Kept so that the template's own objects can be checked after the clone has been changed.
    const SceneObject& original = (*level)->root();
    // The level names this template too, and the store hands out one instance per path, so the
    // pointer can be compared directly with the clone's Prefab below.
    Template* tree = TemplateStore::Shared().Get("t/tree.json").value();

    HeadlessHost host;
    SceneObject* clone = host.scene().Instantiate(**level);
    auto* probe = clone->GetComponent<DataProbe>();
    auto* ground = clone->Find("Ground")->GetComponent<DataTarget>();
    EXPECT_EQ(probe->Other.get(), clone->Find("Seed"));
    EXPECT_EQ(probe->Target.get(), ground);
    EXPECT_EQ(probe->Prefab.get(), tree) << "a template is outside every clone";
    // The press list holds a target as well, and it must be remapped like a plain field. Had it
    // kept the template's Ground, the bump would land on the original: the clone would show 0 and
    // the original 1.
    probe->OnPress.Invoke();
    EXPECT_EQ(ground->bumps, 1);
    EXPECT_EQ(original.Find("Ground")->GetComponent<DataTarget>()->bumps, 0);
    auto* block = clone->Find("B3")->GetComponent<DataProbe>();
    // Two files meet in this one component: Other was written in the level's "set" and Target in
    // the block's own file. Both targets lie under the level's root, so both move to the clone.
    EXPECT_EQ(block->Other.get(), clone->Find("Seed"));
    EXPECT_EQ(block->Target.get(), clone->Find("B3/Visual")->GetComponent<DataTarget>());

    // Cloning the block alone: its own Visual is remapped, the level's seed is outside and kept.
    SceneObject* copy = host.scene().Instantiate(*clone->Find("B3"));
    auto* copied = copy->GetComponent<DataProbe>();
    // Seed was inside the cloned root in the first round and is outside it now, so the same field
    // that was remapped before is left alone this time.
    EXPECT_EQ(copied->Other.get(), clone->Find("Seed"));
    EXPECT_EQ(copied->Target.get(), copy->Find("Visual")->GetComponent<DataTarget>());
    // Guards against the copy sharing the first block's Visual, which would tie the two blocks
    // together.
    EXPECT_NE(copied->Target.get(), block->Target.get());
}

}  // namespace
}  // namespace grove
