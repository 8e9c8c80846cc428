// The level checker and solver on small levels: a level that its own order cannot finish, one whose
// order misses a leaf, and a good one; the solver's counts on levels with known answers; and the
// game's level list and first levels as the screens rely on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/data/Paths.h"
#include "host/data/TemplateStore.h"
#include "level/TutorialOnLevel.h"
#include "tools/levelcheck/LevelCheck.h"
#include "tools/levelcheck/LevelCheckMain.h"
#include "tools/levelcheck/Solver.h"

namespace grove::levelcheck {
namespace {

// GROVE_TEST_DIR must name the tests folder without a trailing slash: parent_path() of "x/tests/"
// is "x/tests", and each path below would then be wrong.
const std::filesystem::path kRepo = std::filesystem::path(GROVE_TEST_DIR).parent_path();
std::string Fixture(const std::string& name) { return (kRepo / "tests/fixtures/bad-levels" / (name + ".json")).string(); }
std::string GameLevel(const std::string& name) { return (kRepo / "assets/levels" / (name + ".json")).string(); }

struct CheckRun {
    int rc;
    std::string out;
};
// Runs the checker in-process through its command-line entry point. The repository's assets folder
// goes in front of the caller's arguments, and the progress stream is dropped, so `out` holds the
// report alone.
CheckRun Check(std::vector<std::string> args) {
    args.insert(args.begin(), {"--assets", (kRepo / "assets").string()});
    std::ostringstream out, progress;
    int rc = RunLevelCheck(args, out, progress);
    return {rc, out.str()};
}
// Finds a level's report line by its start. The added space ends the name, so "level_0" does not
// match a line for "level_00"; an empty string means that no line was found.
std::string LineOf(const std::string& out, const std::string& level) {
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(level + " ", 0) == 0) return line;
    return "";
}

TEST(LevelCheck, EachLevelGetsOneLineAndAnyFailureFailsTheRun) {
    struct Case {
        std::string path, name, expect;
    } cases[] = {
        {Fixture("unsolvable_order"), "unsolvable_order",
         "not complete within its budget of 8.0 s: 1 seed(s) yet to land after 1 of 1 steps"},
        {Fixture("misses_leaf"), "misses_leaf", "completed with 2 of 3 leaves: the solution order misses 1"},
        {GameLevel("level_00"), "level_00", "ok "},
    };
    // All three go through one run, failures first, which shows that a failed level does not keep
    // the later ones from being checked and reported.
    CheckRun all = Check({cases[0].path, cases[1].path, cases[2].path});
    EXPECT_EQ(all.rc, 1);
    for (auto& c : cases) {
        const std::string line = LineOf(all.out, c.name);
        EXPECT_NE(line.find(c.expect), std::string::npos) << all.out;
        // Both sides are booleans: FAIL must stand on the two fixtures' lines and must be absent
        // from level_00's.
        EXPECT_EQ(line.find("FAIL") != std::string::npos, c.name != "level_00") << line;
    }
    EXPECT_NE(all.out.find("levelcheck: 1 passed, 2 failed"), std::string::npos) << all.out;

    // The same good level alone gives 0, so the 1 above came from the two fixtures.
    CheckRun good = Check({cases[2].path});
    EXPECT_EQ(good.rc, 0) << good.out;
}

TEST(LevelCheck, AFileThatDoesNotLoadFailsWithTheLoadersMessage) {
    const auto bad = std::filesystem::temp_directory_path() / "levelcheck_broken.json";
    {
        // The inner scope closes the stream, which flushes the text to disk before the checker
        // opens the file.
        std::ofstream f(bad);
        // The loader has to refuse the field StepCompleteLevl and quote it in its message. The
        // report goes by the file's stem, levelcheck_broken, not by the "Broken" inside.
        f << R"({ "name": "Broken", "children": [ { "template": "templates/pieces/stone.json", "name": "B0",
                  "set": { "Block": { "StepCompleteLevl": 0 } } } ] })";
    }
    CheckRun r = Check({bad.string()});
    std::filesystem::remove(bad);
    EXPECT_EQ(r.rc, 1);
    const std::string line = LineOf(r.out, "levelcheck_broken");
    EXPECT_NE(line.find("FAIL"), std::string::npos) << r.out;
    EXPECT_NE(line.find("StepCompleteLevl"), std::string::npos) << line;
}

// Loads one level and solves it. `files` owns the loaded level while Solve works on a raw pointer
// to it; each SolveOne call replaces the level before it.
struct Solved : ::testing::Test {
    std::vector<LevelFile> files;
    SolveResult SolveOne(const std::string& path) {
        // The root is set and old templates are dropped before loading, because an earlier test
        // may have left another root or its templates behind.
        Paths::SetAssetRoot(kRepo / "assets");
        TemplateStore::Reset();
        files = LoadLevels({path});
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot be
        // used in a function that returns a result.
        EXPECT_TRUE(files[0].level) << files[0].loadError;
        return Solve({files[0].level.get()}, 0, files[0].name, {});
    }
    void TearDown() override { TemplateStore::Reset(); }
};

TEST_F(Solved, OneTapLevelIsTrivial) {
    // One block gives one order of one tap, and that tap, B0, already collects all three leaves.
    SolveResult r = SolveOne(GameLevel("level_00"));
    EXPECT_EQ(r.blocks, 1);
    EXPECT_EQ(r.orders, 1);
    EXPECT_EQ(r.fewestTaps, 1);
    EXPECT_TRUE(r.trivial);
    EXPECT_EQ(r.bestLeaves, 3);
    EXPECT_EQ(r.threeLeavesOrder, "B0");
}

TEST_F(Solved, BlocksInSeriesNeedBothAndTheLeafAsideIsNeverReached) {
    // B0 over B1 over the ground: either order lands the seed, but no single tap does.
    SolveResult series = SolveOne(Fixture("unsolvable_order"));
    EXPECT_EQ(series.blocks, 2);
    EXPECT_EQ(series.fewestTaps, 2);
    EXPECT_FALSE(series.trivial);
    EXPECT_GE(series.orders, 2);
    EXPECT_EQ(series.bestLeaves, 3);
    EXPECT_FALSE(series.cut);

    SolveResult aside = SolveOne(Fixture("misses_leaf"));
    // The best result is 2 of 3 leaves, so there is no three-leaf order to name and the string
    // stays empty.
    EXPECT_EQ(aside.bestLeaves, 2);
    EXPECT_TRUE(aside.threeLeavesOrder.empty());
}

TEST(GameLevels, TheListHoldsEveryLevelAndTheFirstTwoCarryTheirTutorials) {
    Paths::SetAssetRoot(kRepo / "assets");
    GameScene scene = ReadGameScene("scenes/main.json");
    ASSERT_TRUE(scene.error.empty()) << scene.error;
    // Fatal, because the loop below indexes the first three entries without checking.
    ASSERT_GE(scene.levels.size(), 40u);
    // The scene's list and the default level paths must agree in number, so a level added to one
    // but not the other fails here.
    EXPECT_EQ(scene.levels.size(), DefaultLevelPaths().size());
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) paths.push_back((kRepo / "assets" / scene.levels[i]).string());
    TemplateStore::Reset();
    std::vector<LevelFile> first = LoadLevels(paths);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(first[i].level) << first[i].loadError;
        auto* tutorial = first[i].level->root().GetComponent<TutorialOnLevel>();
        if (i < 2) {
            ASSERT_TRUE(tutorial) << scene.levels[i];
            // The tutorial's number is the level's zero-based place in the list, so reordering the
            // first levels breaks this.
            EXPECT_EQ(tutorial->LevelNum, i);
            EXPECT_FALSE(tutorial->Tap1.empty()) << "a prompt at the first block";
        } else {
            EXPECT_FALSE(tutorial) << "the third level teaches with the hints alone";
        }
    }
    // Leaves no templates from the game's assets to the tests that follow.
    TemplateStore::Reset();
}

}  // namespace
}  // namespace grove::levelcheck
