// The level checker: plays each level's solution order as a player who follows the hints would
// (the hand shows, the player taps the block under it), and judges the run: the level must
// complete within its time budget with all three leaves.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "host/scene/Template.h"
#include "tools/levelcheck/PlayWorld.h"

namespace grove::levelcheck {

// Every level carries this many leaves, and its solution order collects them all.
constexpr int kLeavesPerLevel = 3;

// A level file and the template loaded from it (none when it did not load).
struct LevelFile {
    std::string name;   // the file name without its folder and extension
    std::string path;   // as given or found
    std::unique_ptr<Template> level;
    std::string loadError;
};

// Loads the files in order. Paths are files on disk; the templates they use are under the asset root.
std::vector<LevelFile> LoadLevels(const std::vector<std::string>& paths);
// The game's level files: every .json in <asset root>/levels, by file name.
std::vector<std::string> DefaultLevelPaths();

// A step of a level's solution order, read from its blocks.
struct SolutionStep {
    std::string block;  // the block's object name
    int step = 0;
    float delayShowHelp = 0;
};
// The blocks marked as the solution, by step; `fault` names a gap or a duplicate step.
std::vector<SolutionStep> SolutionOrder(const Template& level, std::string* fault);

// The game time a player following the hints needs at most: a fixed allowance for the fall and
// the landing, plus each step's hand delay and a little time for what that step sets moving.
double TimeBudget(const std::vector<SolutionStep>& order);

// The game's scene as far as the checker needs it: the level list and the play view.
struct GameScene {
    std::vector<std::string> levels;  // asset paths, in level order
    PlayView view;
    std::string error;                // why the scene could not be read; empty when it was
};
GameScene ReadGameScene(const std::string& assetPath);

struct CheckOptions {
    PlayView view;
    float delta = 0.02f;    // the host's frame time
    double reaction = 0;    // seconds between the hand showing and the tap
    std::ostream* trace = nullptr;  // for tuning: taps and the seeds' places every tenth of a second
};

struct CheckResult {
    std::string name;
    bool ok = false;
    double time = 0;        // game seconds from the level's start to its completion (or the stop)
    double budget = 0;
    int leaves = 0;         // collected
    int taps = 0;
    int steps = 0;
    std::string fault;      // why it failed; empty when ok
};

// Plays `levels[index]` (the others are the rest of the game's list, for level indices).
CheckResult CheckLevel(const std::vector<const Template*>& levels, int index, const std::string& name,
                       const CheckOptions& options);
// "level_07  ok    4.86 s  leaves 3/3  taps 3" or "level_07  FAIL  ...: <fault>".
std::string FormatResult(const CheckResult& r);

}  // namespace grove::levelcheck
