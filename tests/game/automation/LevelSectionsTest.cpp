// The level and hint sections of the dump over a small level built in code: what is open, what is
// left of it, and where the hints stand.
#include <gtest/gtest.h>

#include "game/automation/ScriptFixture.h"
#include "game/level/LevelKit.h"

namespace grove::test {
namespace {

// Plays a tiny level built in code through the script runner and checks the level and hints
// sections of the dump. SetUp makes the template before it sets up the runner, because BuildPlay
// is static and reaches the level only through the static member. The test mixes script text with
// direct calls on the GameManager of the running app, then compares whole JSON objects, so a
// missing or extra key fails as well as a wrong value.
class LevelSectionsTest : public ScriptFixture {
protected:
    static inline std::unique_ptr<Template> level;

    // A level of two solution blocks, a seed resting on a ground and a leaf.
    static std::unique_ptr<Template> MakeLevel() {
        auto root = std::make_unique<SceneObject>("Level");
        root->AddChild(MakeBlock("B1", {{0, 2, 0}, {1, 1, 1}, true, 1, true, 0}));
        root->AddChild(MakeBlock("B2", {{2, 2, 0}, {1, 1, 1}, true, 1, true, 1}));
        root->AddChild(MakeSeed("Seed", {{0, 4, 0}, /*physics=*/false}));
        root->AddChild(MakeGround("Ground", {0, 0, 0}, {4, 1, 1}));
        root->AddChild(MakeLeaf("Leaf", {3, 3, 0}));
        return std::make_unique<Template>("levels/test.json", std::move(root));
    }

    static std::unique_ptr<HeadlessHost> BuildPlay(std::string&) {
        auto host = std::make_unique<HeadlessHost>();
        SceneObject* managers = host->scene().CreateObject("Managers");
        // The manager gets a bare pointer while the fixture keeps ownership, so the template has
        // to outlive the host built here.
        managers->AddComponent<GameManager>()->Levels = {level.get()};
        managers->AddComponent<Help>();
        return host;
    }

    void SetUp() override {
        ScriptFixture::SetUp();
        level = MakeLevel();
        Runner(BuildPlay);
    }
    void TearDown() override {
        // The base class destroys the runner first; only then may the template that its app points
        // to be released.
        ScriptFixture::TearDown();
        level.reset();
    }
};

TEST_F(LevelSectionsTest, ShowTheOpenLevelAndItsHints) {
    ASSERT_EQ(Play("frames 1\nexpect /level/open null\nexpect /level/count 1\nexpect /saved/levels [{\"complete\": false, \"stars\": 0}]"), "");
    GameManager::Shared()->SetEnableGame(true);
    GameManager::Shared()->SelectLevelOnMenu(0);
    ASSERT_EQ(Play("frames 2"), "");
    const Json dump = runner->Dump();
    // The path of the open level is read from the dump and used again below, so the test does not
    // fix that name, only that the hinted block lies under it.
    const std::string open = dump["level"]["open"];
    EXPECT_EQ(dump["level"], Json({{"enabled", true}, {"selected", 0}, {"count", 1}, {"open", open}, {"seedsToLand", 1},
                                   {"leavesCollected", 0}, {"blocksLeft", 2}, {"leavesShown", 1}, {"seedsShown", 1}}));
    EXPECT_EQ(dump["hints"], Json({{"enabled", true}, {"step", 0}, {"block", open + "/B1"}, {"removed", 0}, {"handShown", false}}))
        << "the first level's tutorial hints point at the first block of the solution";
    EXPECT_EQ(Play("quit\nexpect /saved/levels [{\"complete\": false, \"stars\": 0}]"), "") << "with the app closed as well";
    EXPECT_FALSE(runner->Dump().contains("level"));
}

}  // namespace
}  // namespace grove::test
