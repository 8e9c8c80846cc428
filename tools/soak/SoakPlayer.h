// The game's main scene in a headless host, played level by level as a player who knows each
// level's solution: the blocks the level needs, tapped in their step order, each when the hint
// points at it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/runtime/HeadlessHost.h"
#include "host/scene/Template.h"

namespace grove {
class Block;
class SceneObject;
}  // namespace grove

namespace grove::soak {

// One pass over every level.
struct RoundResult {
    int completed = 0;
    double gameSeconds = 0;
    std::size_t objects = 0;  // in the scene at the end of the round
    std::vector<std::string> errors;
};

class SoakPlayer {
public:
    // `levels`, when given, replace the scene's level list (files read from disk).
    SoakPlayer(const std::string& scene, const std::vector<std::filesystem::path>& levels);
    ~SoakPlayer();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    int levelCount() const;

    RoundResult PlayRound();

private:
    // Empty when level `index` opened, was solved and completed; else what went wrong.
    std::string PlayLevel(int index);
    std::string Solve(SceneObject& level);
    void TapAt(float x, float y);

    std::unique_ptr<HeadlessHost> host_;
    std::vector<std::unique_ptr<Template>> ownLevels_;
    std::string error_;
};

}  // namespace grove::soak
