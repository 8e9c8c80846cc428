// Loaded hierarchies get their hooks when placed in a scene, hidden ones when first shown, and
// templates never.
#include <gtest/gtest.h>

#include "DataProbe.h"
#include "host/data/SceneLoader.h"
#include "host/runtime/HeadlessHost.h"
#include "host/scene/Template.h"
#include "support/TempAssetRoot.h"

namespace grove {
namespace {
using Lines = std::vector<std::string>;
using test::TempAssetRoot;

// Three nested objects: only Hidden is marked inactive, while Deep is active itself and merely
// sits under a hidden parent. Each label becomes the prefix of that object's journal lines.
constexpr const char* kScene = R"({"name": "Scene", "components": [{"type": "DataHooks", "label": "scene"}],
  "children": [{"name": "Hidden", "active": false, "components": [{"type": "DataHooks", "label": "hidden"}],
                "children": [{"name": "Deep", "components": [{"type": "DataHooks", "label": "deep"}]}]}]})";

class LoadedHooks : public testing::Test {
protected:
    // The probe components report through a static pointer, so it is set before a test loads
    // anything and cleared before the journal dies with the fixture.
    void SetUp() override { test::DataHooks::current = &journal; }
    void TearDown() override { test::DataHooks::current = nullptr; }
    test::Journal journal;  // outlives the host, whose teardown still runs hooks
    TempAssetRoot root;
};

TEST_F(LoadedHooks, HiddenObjectsInAFileGetNoHooksUntilShown) {
    root.Write("scenes/main.json", kScene);
    HeadlessHost host;
    auto placed = SceneLoader::LoadInto(host.scene(), "scenes/main.json");
    ASSERT_TRUE(placed.ok()) << placed.error().Message();
    // Neither "hidden" nor "deep" appears, so one inactive object holds back the hooks of its
    // whole subtree.
    EXPECT_EQ(journal.Take(), (Lines{"scene.create", "scene.enable"}));
    // Three frames still give a single "scene.first": that hook runs once, not per frame.
    host.Step(3);
    EXPECT_EQ(journal.Take(), (Lines{"scene.first"}));

    SceneObject* hidden = host.scene().Find("Scene/Hidden");
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->GetComponent<test::DataHooks>()->frames, 0);
    hidden->SetActive(true);
    // Showing the parent also wakes Deep. Each object finishes create and enable before its child
    // starts, and the first-frame hooks wait for the next step.
    EXPECT_EQ(journal.Take(), (Lines{"hidden.create", "hidden.enable", "deep.create", "deep.enable"}));
    host.Step();
    EXPECT_EQ(journal.Take(), (Lines{"hidden.first", "deep.first"}));
}

TEST_F(LoadedHooks, TemplateObjectsStayOutsideTheSceneUntilCloned) {
    root.Write("t/./w.json", kScene);
    auto tpl = SceneLoader::LoadTemplate("t/./w.json");
    ASSERT_TRUE(tpl.ok()) << tpl.error().Message();
    // The stored path is normalised: the "./" segment written in the request is gone.
    EXPECT_EQ((*tpl)->path(), "t/w.json");
    EXPECT_EQ((*tpl)->root().scene(), nullptr);
    EXPECT_TRUE(journal.Take().empty());

    HeadlessHost host;
    SceneObject* clone = host.scene().Instantiate(**tpl);
    // The clone follows the same rule as a loaded scene: its inactive child stays silent, and the
    // inactive flag is copied along.
    EXPECT_EQ(journal.Take(), (Lines{"scene.create", "scene.enable"}));
    EXPECT_FALSE(clone->Find("Hidden")->activeSelf());
}

}  // namespace
}  // namespace grove
