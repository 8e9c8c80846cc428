// Every kind of designer field read from JSON, and written back by the dump in the same form.
#include <gtest/gtest.h>

#include <cmath>

#include "DataProbe.h"
#include "host/data/FieldDump.h"
#include "host/data/SceneLoader.h"
#include "host/data/TemplateStore.h"
#include "support/JsonFixture.h"
#include "support/TempAssetRoot.h"

namespace grove {
namespace {
using test::DataProbe;
using test::DataTarget;
using test::TempAssetRoot;

// The less usual forms are mixed in on purpose: curve keys out of time order, enums by name and by
// number, a null in a list, a component reference without its type, and the same callback twice.
constexpr const char* kEveryKind = R"({
  "name": "Root",
  // comments are allowed
  "components": [{"type": "DataProbe", "Flag": true, "Count": -7, "Speed": 0.25, "Label": "stone",
    "Size": [1, 2], "Offset": [1.5, -2, 3], "Tint": [0.5, 0.25, 1],
    "Motion": [{"time": 1, "value": 2, "inTangent": "Infinity"}, {"time": 0, "value": 1, "outTangent": 0.5}],
    "_Kind": "Wood", "Gears": 10, "Other": {"ref": "Child/Leaf"}, "Target": {"ref": "Child"},
    "Prefab": {"template": "t/tree.json"}, "Numbers": [3, 1, 2], "Kinds": ["Sand", 0],
    "Prefabs": [{"template": "t/tree.json"}, null], "Note": "notes/hello.txt",
    "OnPress": [{"target": {"ref": "Child", "component": "DataTarget"}, "call": "Bump"},
                {"target": {"ref": "Child", "component": "DataTarget"}, "call": "Bump"}]}],
  "children": [{"name": "Child", "components": [{"type": "DataTarget", "Value": 5, "enabled": false}],
                "children": [{"name": "Leaf"}]}]
})";

TEST(FieldKinds, EveryKindIsReadByName) {
    // The asset root has to stand before the build, which reads the template and the note from it.
    // Declared first, it is also destroyed after the loaded object.
    TempAssetRoot root;
    root.Write("t/tree.json", R"({"name": "Tree"})");
    root.Write("notes/hello.txt", "hello");
    auto loaded = test::BuildFromJson(kEveryKind);
    ASSERT_TRUE(loaded);
    auto* p = loaded->GetComponent<DataProbe>();
    SceneObject* child = loaded->Find("Child");
    ASSERT_TRUE(p && child);

    EXPECT_TRUE(p->Flag);
    EXPECT_EQ(p->Count, -7);
    EXPECT_FLOAT_EQ(p->Speed, 0.25f);
    EXPECT_EQ(p->Label, "stone");
    EXPECT_EQ(p->Size, (Vec2{1, 2}));
    EXPECT_EQ(p->Offset, (Vec3{1.5f, -2, 3}));
    EXPECT_EQ(p->Tint, (ColorRGBA{0.5f, 0.25f, 1, 1})) << "alpha defaults to opaque";
    ASSERT_EQ(p->Motion.keys().size(), 2u);
    // A key is time, value, inTangent, outTangent. The key at time 0 was written second, and its
    // unwritten inTangent reads as 0.
    EXPECT_EQ(p->Motion.keys()[0], (Keyframe{0, 1, 0, 0.5f})) << "keys are sorted by time";
    EXPECT_TRUE(std::isinf(p->Motion.keys()[1].inTangent));
    EXPECT_EQ(p->_Kind, DataProbe::Kind::Wood);
    EXPECT_EQ(p->Gears, DataProbe::Gear::High) << "an enum by its number";
    EXPECT_EQ(p->Other.get(), loaded->Find("Child/Leaf"));
    EXPECT_EQ(p->Target.get(), child->GetComponent<DataTarget>()) << "a component field given only its object";
    // The store hands out the same pointer for the same path, so comparing addresses proves that
    // both fields share one template.
    Template* tree = TemplateStore::Shared().Get("t/tree.json").value();
    EXPECT_EQ(p->Prefab.get(), tree);
    EXPECT_EQ(p->Numbers, (std::vector<int>{3, 1, 2}));
    // The list was written as a name and a number; 0 is Stone.
    EXPECT_EQ(p->Kinds, (std::vector<DataProbe::Kind>{DataProbe::Kind::Sand, DataProbe::Kind::Stone}));
    ASSERT_EQ(p->Prefabs.size(), 2u);
    EXPECT_EQ(p->Prefabs[0].get(), tree) << "the template was loaded once and shared";
    EXPECT_FALSE(p->Prefabs[1]);
    ASSERT_TRUE(p->Note);
    EXPECT_EQ(p->Note->text, "hello");
    EXPECT_FALSE(child->GetComponent<DataTarget>()->enabled());
    EXPECT_EQ(child->GetComponent<DataTarget>()->Value, 5);

    // Equal entries are not merged, so the target is bumped twice, and it is called although its
    // data disabled it.
    p->OnPress.Invoke();
    EXPECT_EQ(child->GetComponent<DataTarget>()->bumps, 2);
}

TEST(FieldKinds, ShorthandsForColoursAndStraightCurves) {
    TempAssetRoot root;
    auto loaded = test::BuildFromJson(R"({"components": [
        {"type": "DataProbe", "Tint": "#ff800040", "Motion": {"linear": [0, 1, 2, 0]}},
        {"type": "DataProbe", "Tint": "#00FF00", "Motion": {"constant": [0, 3, 0.5]}}]})");
    ASSERT_TRUE(loaded);
    auto probes = loaded->GetComponents<DataProbe>();
    // Hex pairs are divided by 255: 80 is 128 and 40 is 64. Six digits, as in the second probe,
    // leave alpha at 1.
    EXPECT_EQ(probes[0]->Tint, (ColorRGBA{1, 128 / 255.0f, 0, 64 / 255.0f}));
    EXPECT_EQ(probes[0]->Motion, Curve::Linear(0, 1, 2, 0));
    // The line falls from 1 at time 0 to 0 at time 2, so at 1.5 it is 1 - 0.75 = 0.25.
    EXPECT_FLOAT_EQ(probes[0]->Motion.Evaluate(1.5f), 0.25f);
    EXPECT_EQ(probes[1]->Tint, (ColorRGBA{0, 1, 0, 1}));
    EXPECT_EQ(probes[1]->Motion, Curve::Constant(0, 3, 0.5f));
}

TEST(FieldKinds, UnwrittenFieldsKeepTheirDefaultsAndNullClearsReferences) {
    TempAssetRoot root;
    root.Write("t/tree.json", R"({"name": "Tree"})");
    auto loaded = test::BuildFromJson(R"({"components": [{"type": "DataProbe", "Count": 2, "Prefab": null, "Note": null}]})");
    ASSERT_TRUE(loaded);
    auto* p = loaded->GetComponent<DataProbe>();
    EXPECT_EQ(p->Count, 2);
    EXPECT_FLOAT_EQ(p->Speed, 1.5f);
    EXPECT_EQ(p->Label, "probe");
    EXPECT_EQ(p->Tint, ColorRGBA::White());
    EXPECT_FALSE(p->Prefab);
    EXPECT_FALSE(p->Note);
}

TEST(FieldKinds, DumpWritesTheFormTheLoaderReads) {
    TempAssetRoot root;
    root.Write("t/tree.json", R"({"name": "Tree"})");
    root.Write("notes/hello.txt", "hello");
    auto loaded = test::BuildFromJson(kEveryKind);
    ASSERT_TRUE(loaded);
    // The dump writes this -90 as 270.
    loaded->transform().SetLocalEulerAngles({0, -90, 0});
    Json dump = DumpHierarchy(*loaded);

    const Json& probe = dump["components"][0];
    EXPECT_EQ(probe["type"], "DataProbe");
    // Comparing the dumped text checks how numbers are written as well as their value, such as
    // -2.0 for a whole float.
    EXPECT_EQ(probe["Speed"].dump(), "0.25");
    EXPECT_EQ(probe["Offset"].dump(), "[1.5,-2.0,3.0]");
    EXPECT_EQ(probe["_Kind"], "Wood");
    // This was read as the number 10; the dump writes an enum by name whichever form it came in.
    EXPECT_EQ(probe["Gears"], "High");
    EXPECT_EQ(probe["Other"], Json({{"ref", "Child/Leaf"}}));
    // The file named only the object, and the dump adds the component's type.
    EXPECT_EQ(probe["Target"], Json({{"ref", "Child"}, {"component", "DataTarget"}}));
    EXPECT_EQ(probe["Prefabs"], Json::parse(R"([{"template": "t/tree.json"}, null])"));
    // Index 1 because the keys were sorted on reading. JSON has no number for infinity, so the
    // tangent is written as text.
    EXPECT_EQ(probe["Motion"][1]["inTangent"], "Infinity");
    EXPECT_EQ(probe["Note"], "notes/hello.txt");
    EXPECT_EQ(probe["OnPress"][0], Json::parse(R"({"target": {"ref": "Child", "component": "DataTarget"}, "call": "Bump"})"));
    EXPECT_EQ(dump["transform"]["rotation"].dump(), "[0.0,270.0,0.0]");
    EXPECT_EQ(dump["children"][0]["components"][0], Json::parse(R"({"type": "DataTarget", "enabled": false, "Value": 5})"));

    // What the dump says loads back to the same state.
    auto again = SceneLoader::LoadText(dump.dump(), "dump.json");
    ASSERT_TRUE(again.ok()) << again.error().Message();
    // Only the two dumps are compared, so a field that the dump left out would go unnoticed here.
    EXPECT_EQ(DumpHierarchy(*again.value()), dump);
}

TEST(FieldKinds, DumpNamesTargetsOutsideTheDumpedObjectByTheirFullPath) {
    TempAssetRoot root;
    auto loaded = test::BuildFromJson(R"({"name": "Level", "children": [
        {"name": "A", "components": [{"type": "DataProbe", "Other": {"ref": "B"}}]}, {"name": "B"}]})");
    ASSERT_TRUE(loaded);
    SceneObject* a = loaded->Find("A");
    // The second argument is the object that paths start from. Seen from A, its sibling lies
    // outside and gets the full path with a leading slash; seen from Level it is inside and stays
    // "B". In the file the reference counts from the root, not from A.
    EXPECT_EQ(DumpComponent(*a->GetComponent<DataProbe>(), a)["Other"], Json({{"ref", "/Level/B"}}));
    EXPECT_EQ(DumpComponent(*a->GetComponent<DataProbe>(), loaded.get())["Other"], Json({{"ref", "B"}}));
}

}  // namespace
}  // namespace grove
