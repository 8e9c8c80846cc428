// Objects that are instances of a template, with their own name, placement and field overrides.
#include <gtest/gtest.h>

#include "DataProbe.h"
#include "host/data/TemplateStore.h"
#include "support/JsonFixture.h"
#include "support/TempAssetRoot.h"

namespace grove {
namespace {
using test::DataProbe;
using test::DataTarget;
using test::TempAssetRoot;

// Each transform part differs from the usual identity values, so a test can tell a part kept from
// the template from one that was reset.
constexpr const char* kStone = R"({"name": "Stone", "tag": "Block",
  "transform": {"position": [9, 9, 9], "rotation": [0, 0, 90], "scale": [2, 0.5, 1]},
  "components": [{"type": "DataProbe", "Count": 1, "Label": "stone", "Target": {"ref": "Visual"}}],
  "children": [{"name": "Visual", "components": [{"type": "DataTarget", "Value": 3}]}]})";

// Places the same template twice, once with overrides and once bare, then looks at the stored
// template to see that neither instance changed it.
TEST(TemplateInstances, TakeTheTemplateWithTheirOwnNamePlacementAndFields) {
    TempAssetRoot root;
    root.Write("templates/blocks/stone.json", kStone);
    // Keys in "set" end in a component type, and whatever precedes it is a path from the
    // instance's root: "DataProbe" is on the root itself, "Visual/DataTarget" on its child. Seed
    // is listed after the instance that refers to it, so the reference has to work forwards.
    auto level = test::BuildFromJson(R"({"name": "Level", "children": [
        {"template": "templates/blocks/stone.json", "name": "B3", "transform": {"position": [1, 2, 0]},
         "set": {"DataProbe": {"Count": 5, "Other": {"ref": "Seed"}}, "Visual/DataTarget": {"Value": 9}}},
        {"template": "templates/blocks/stone.json"},
        {"name": "Seed"}]})");
    ASSERT_TRUE(level);
    SceneObject* b3 = level->Find("B3");
    ASSERT_TRUE(b3);
    EXPECT_EQ(b3->tag, "Block");
    // The instance writes only a position, which replaces the template's (9, 9, 9). Scale and
    // rotation are merged in one by one rather than the whole transform being replaced.
    EXPECT_EQ(b3->transform().localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(b3->transform().localScale(), (Vec3{2, 0.5f, 1})) << "what the instance does not write stays";
    EXPECT_NEAR(b3->transform().localEulerAngles().z, 90, 1e-3);
    auto* probe = b3->GetComponent<DataProbe>();
    EXPECT_EQ(probe->Count, 5);
    // Count is overridden on the same component, but Label is not, so overrides work field by
    // field.
    EXPECT_EQ(probe->Label, "stone");
    EXPECT_EQ(probe->Other.get(), level->Find("Seed")) << "references in \"set\" name objects of the level";
    EXPECT_EQ(probe->Target.get(), b3->Find("Visual")->GetComponent<DataTarget>()) << "the template's own reference, remapped";
    EXPECT_EQ(b3->Find("Visual")->GetComponent<DataTarget>()->Value, 9);

    // An instance without a "name" takes the name of the template's root, which is why it is found
    // as "Stone".
    SceneObject* plain = level->Find("Stone");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->transform().localPosition(), (Vec3{9, 9, 9}));
    EXPECT_EQ(plain->GetComponent<DataProbe>()->Count, 1);
    EXPECT_EQ(plain->Find("Visual")->GetComponent<DataTarget>()->Value, 3);

    // Reads the store's copy, from which both instances were made. Had the overrides been written
    // there, it would show Count 5 and Value 9.
    const SceneObject& stone = TemplateStore::Shared().Get("templates/blocks/stone.json").value()->root();
    EXPECT_EQ(stone.GetComponent<DataProbe>()->Count, 1) << "overrides stay with the instance";
    EXPECT_EQ(stone.Find("Visual")->GetComponent<DataTarget>()->Value, 3);
}

// Three layers: the level holds a pile, and the pile holds a stone. Checks that the outer instance
// can reach into the inner one and can add components and children of its own.
TEST(TemplateInstances, NestedInstancesAddedPartsAndHiding) {
    TempAssetRoot root;
    root.Write("templates/blocks/stone.json", kStone);
    // The pile overrides Count of its stone from 1 to 2. The level never mentions Count, so 2 has
    // to survive the second round of instancing.
    root.Write("templates/pile.json", R"({"name": "Pile", "children": [
        {"template": "templates/blocks/stone.json", "name": "Top", "set": {"DataProbe": {"Count": 2}}}]})");
    auto level = test::BuildFromJson(R"({"children": [
        {"template": "templates/pile.json", "active": false,
         "set": {"Top/Visual/DataTarget": {"Value": 7, "enabled": false}},
         "components": [{"type": "DataTarget", "Value": 4}], "children": [{"name": "Extra"}]}]})");
    ASSERT_TRUE(level);
    SceneObject* pile = level->Find("Pile");
    ASSERT_TRUE(pile);
    EXPECT_FALSE(pile->activeSelf());
    EXPECT_EQ(pile->Find("Top")->GetComponent<DataProbe>()->Count, 2) << "the inner instance keeps its own override";
    // The path crosses from the pile into the nested stone. Value goes from the stone's 3 to the
    // level's 7, and "enabled" is set through the same block as ordinary fields.
    auto* visual = pile->Find("Top/Visual")->GetComponent<DataTarget>();
    EXPECT_EQ(visual->Value, 7);
    EXPECT_FALSE(visual->enabled());
    EXPECT_EQ(pile->GetComponent<DataTarget>()->Value, 4);
    // Children added by the instance come after those of the template: Top keeps index 0 and Extra
    // gets index 1.
    ASSERT_EQ(pile->children().size(), 2u);
    EXPECT_EQ(pile->children()[1]->name, "Extra");
}

}  // namespace
}  // namespace grove
