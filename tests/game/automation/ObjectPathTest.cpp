// Paths that tell siblings of one name apart, both ways.
#include <gtest/gtest.h>

#include "automation/ObjectPath.h"
#include "host/runtime/HeadlessHost.h"

namespace grove {
namespace {

// Builds a small scene with repeated names and checks that Of and Find undo each other, then tries
// the looser spellings Find accepts and the paths it turns down. Numbers count same-named siblings
// under one parent, and the first goes without a suffix.
TEST(ObjectPathTest, SiblingsOfOneNameAreCountedFromOne) {
    HeadlessHost host;
    Scene& scene = host.scene();
    SceneObject* content = scene.CreateObject("Content", scene.CreateObject("Grid"));
    SceneObject* items[3];
    for (auto*& item : items) item = scene.CreateObject("Item", content);
    SceneObject* label = scene.CreateObject("Label", items[2]);
    SceneObject* secondGrid = scene.CreateObject("Grid");

    const std::pair<SceneObject*, const char*> cases[] = {
        {items[0], "Grid/Content/Item"},   {items[1], "Grid/Content/Item#2"}, {items[2], "Grid/Content/Item#3"},
        {label, "Grid/Content/Item#3/Label"}, {secondGrid, "Grid#2"},
    };
    for (const auto& [object, path] : cases) {
        EXPECT_EQ(ObjectPath::Of(*object), path);
        EXPECT_EQ(ObjectPath::Find(scene, path), object) << path;
    }
    EXPECT_EQ(ObjectPath::Find(scene, "/Grid/Content/Item#1"), items[0]) << "#1 and a leading / are allowed";
    SceneObject* other = scene.CreateObject("Other");
    scene.CreateObject("Item", other);
    // Other has just one child called Item, so this path can match only the literal name.
    SceneObject* literal = scene.CreateObject("Item#2", other);
    EXPECT_EQ(ObjectPath::Find(scene, "Other/Item#2"), literal) << "a name as written comes first";
    // Three Items exist, so #4 is past the end; #0 fails because counting starts at one, and an
    // empty path or last segment names nothing.
    for (const char* missing : {"Grid/Content/Item#4", "Grid/Content/Item#0", "Grid/Content/Item#x", "Grid/Nothing", "", "Grid/"})
        EXPECT_EQ(ObjectPath::Find(scene, missing), nullptr) << missing;
}

}  // namespace
}  // namespace grove
