/*
 * Loads levels and plays them without a player, to judge whether their hints lead to a full win.
 * The scene supplies the camera view and the level list, and each level file becomes a template or
 * a load error. CheckLevel first tests what can be read off the template, the step order and the
 * number of leaves, and only then opens a PlayWorld and runs it frame by frame, tapping where the
 * hand points. The first fault found decides the result, and FormatResult turns it into one line.
 */
#include "tools/levelcheck/LevelCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/data/Paths.h"
#include "host/data/SceneLoader.h"
#include "host/runtime/Time.h"
#include "level/Block.h"
#include "level/Seed.h"
#include "level/Star.h"
#include "tools/levelcheck/PlayWorld.h"

namespace grove::levelcheck {
namespace {
// The fall, landing and completion of the last seed.
constexpr double kBudgetBase = 6;
// What one step may set in motion before the next hand shows.
constexpr double kBudgetPerStep = 2;

std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

int LeavesIn(const SceneObject& root) { return int(root.GetComponentsInChildren<Star>(true).size()); }
}  // namespace

// Reads the scene's JSON directly, without building its objects. When `error` is set because the
// file could not be read or parsed, the view and the list are still at their defaults.
GameScene ReadGameScene(const std::string& assetPath) {
    GameScene scene;
    std::ifstream in(Paths::AssetRoot() / assetPath, std::ios::binary);
    if (!in) {
        scene.error = "cannot read " + assetPath;
        return scene;
    }
    // No callback, no exceptions, comments allowed: a syntax error comes back as a discarded
    // value, tested next.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false, true);
    if (root.is_discarded()) {
        scene.error = assetPath + " is not valid JSON";
        return scene;
    }
    // The scene's objects, depth first; each component is looked at by its type.
    std::vector<const nlohmann::json*> todo{&root};
    bool haveManager = false;
    while (!todo.empty()) {
        const nlohmann::json& o = *todo.back();
        todo.pop_back();
        if (!o.is_object()) continue;
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            const std::string type = c.value("type", "");
            if (type == "GameManager" && c.contains("Levels")) {
                haveManager = true;
                // Entries without a template are passed over.
                for (const auto& l : c["Levels"])
                    if (l.is_object() && l.contains("template")) scene.levels.push_back(l["template"].get<std::string>());
            } else if (type == "Camera" && o.value("tag", "") == "MainCamera") {
                // Without the field, the default angle already in the view is kept.
                scene.view.fieldOfView = c.value("fieldOfView", scene.view.fieldOfView);
                auto p = o.value("transform", nlohmann::json::object()).value("position", std::vector<float>{0, 0, 0});
                // A position that does not have three numbers leaves the default in place, while a
                // missing one counts as the origin.
                if (p.size() == 3) scene.view.cameraPosition = {p[0], p[1], p[2]};
            } else if (type == "Help" && c.contains("CorrectPosHand")) {
                auto h = c["CorrectPosHand"].get<std::vector<float>>();
                if (h.size() == 2) scene.view.handOffset = {h[0], h[1]};
            }
        }
        if (auto children = o.find("children"); children != o.end() && children->is_array())
            for (const auto& child : *children) todo.push_back(&child);
    }
    // A GameManager without a Levels entry counts as none. An empty list is no error here:
    // RunLevelCheck then takes the files on disk.
    if (!haveManager) scene.error = assetPath + " has no GameManager with a Levels list";
    return scene;
}

std::vector<std::string> DefaultLevelPaths() {
    std::vector<std::string> out;
    std::filesystem::path dir = Paths::AssetRoot() / "levels";
    std::error_code ec;
    // With an error code, a missing folder gives an empty list instead of an exception.
    for (auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path().string());
    // A directory is read in no set order, and the position in this list serves as the level
    // index.
    std::sort(out.begin(), out.end());
    return out;
}

// Gives one entry for every path, in order, also for files that fail. Callers pair entry i with
// level i, so an entry must not be dropped.
std::vector<LevelFile> LoadLevels(const std::vector<std::string>& paths) {
    std::vector<LevelFile> out;
    for (const std::string& path : paths) {
        LevelFile f;
        f.path = path;
        f.name = std::filesystem::path(path).stem().string();
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            f.loadError = "cannot read " + path;
            out.push_back(std::move(f));
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        // Messages name a file under the asset root by its asset path.
        std::string shown = path;
        std::error_code ec;
        auto rel = std::filesystem::relative(std::filesystem::absolute(path), Paths::AssetRoot(), ec);
        // A path outside the asset root comes out starting with ".." and is shown as given. Inside
        // it, <root>/levels/a.json is shown as levels/a.json.
        if (!ec && !rel.empty() && *rel.begin() != "..") shown = rel.generic_string();
        auto loaded = SceneLoader::LoadText(text.str(), shown);
        if (loaded.ok()) {
            f.level = std::make_unique<Template>(shown, std::move(*loaded));
        } else {
            f.loadError = loaded.error().Message();
        }
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<SolutionStep> SolutionOrder(const Template& level, std::string* fault) {
    std::vector<SolutionStep> steps;
    // Only the root's direct children are looked at; a block nested deeper does not join the
    // order.
    for (auto& child : level.root().children()) {
        const Block* b = child->GetComponent<Block>();
        if (b && b->NeedToCompleteLevel) steps.push_back({child->name, b->StepCompleteLevel, b->DelayShowHelp});
    }
    // Stable, so that blocks with the same step keep their order in the level and the message
    // names the same one each time.
    std::stable_sort(steps.begin(), steps.end(), [](auto& a, auto& b) { return a.step < b.step; });
    if (fault) {
        fault->clear();
        if (steps.empty()) *fault = "no block is marked NeedToCompleteLevel, so there is no solution order";
        // Sorted steps must read 0, 1, 2 and so on. With steps 0, 1, 1, 3 the third entry holds 1
        // where 2 is due, so a duplicate is reported as a missing step 2 with step 1 named as the
        // next. The loop stops at the first fault.
        for (std::size_t i = 0; i < steps.size() && fault->empty(); ++i) {
            if (steps[i].step != int(i))
                *fault = "the solution order has no block for step " + std::to_string(i) + " (next is step " +
                         std::to_string(steps[i].step) + ", " + steps[i].block + ")";
        }
    }
    return steps;
}

// Three steps with a hand delay of 1.5 s each give 6 + 3 * (1.5 + 2) = 16.5 s.
double TimeBudget(const std::vector<SolutionStep>& order) {
    double t = kBudgetBase;
    for (auto& s : order) t += s.delayShowHelp + kBudgetPerStep;
    return t;
}

// `index` must be within `levels`, and its entry must not be null. The time and taps stay 0 when
// the level is refused before it is played.
CheckResult CheckLevel(const std::vector<const Template*>& levels, int index, const std::string& name,
                       const CheckOptions& options) {
    CheckResult r;
    r.name = name;
    const Template& level = *levels[index];
    std::string orderFault;
    std::vector<SolutionStep> order = SolutionOrder(level, &orderFault);
    r.steps = int(order.size());
    r.budget = TimeBudget(order);
    const int leavesThere = LeavesIn(level.root());
    if (!orderFault.empty()) {
        r.fault = orderFault;
        return r;
    }
    if (leavesThere != kLeavesPerLevel) {
        r.fault = "the level has " + std::to_string(leavesThere) + " leaves; every level has " +
                  std::to_string(kLeavesPerLevel);
        return r;
    }

    PlayWorld w(levels, options.delta, options.view);
    if (!w.Open(index, true)) {
        r.fault = "the level's clone never appeared";
        return r;
    }
    // Game time at which the hand was first seen, or -1 while it is hidden or has just been
    // tapped.
    double handSince = -1;
    std::string lastTapped;
    double nextTrace = 0;
    auto trace = [&](const std::string& event) {
        if (!options.trace) return;
        *options.trace << "  " << Fixed(w.Elapsed(), 2) << " s";
        if (!event.empty()) *options.trace << "  " << event;
        for (Seed* seed : w.level()->GetComponentsInChildren<Seed>()) {
            Vec3 p = seed->transform().position();
            *options.trace << "  " << seed->gameObject().name << " (" << Fixed(p.x, 2) << ", " << Fixed(p.y, 2) << ")";
        }
        *options.trace << "  leaves " << w.Leaves() << "\n";
    };
    // A pass steps the world, taps, or ends the loop on a fault. The budget bounds the run in game
    // time, so a level that gets stuck still ends.
    while (!w.Over() && w.Elapsed() < r.budget) {
        if (options.trace && w.Elapsed() >= nextTrace) {
            trace("");
            nextTrace += 0.1;
        }
        if (!w.HandShowing()) {
            handSince = -1;
            w.host.Step();
            continue;
        }
        if (handSince < 0) handSince = Time::time();
        // The small allowance absorbs rounding in the summed frame times, which could otherwise
        // delay the tap by a frame.
        if (Time::time() - handSince + 1e-9 < options.reaction) {
            w.host.Step();
            continue;
        }
        // Target, step and picked object are noted before the tap, because the tap can move the
        // help on to another block.
        Ref<SceneObject> target = w.help->currentHelpBlock;
        Ref<Block> block = target->GetComponent<Block>();
        const int stepBefore = w.help->helpStep;
        const std::string picked = w.PickAt(w.HandTarget());
        w.TapAt(w.HandTarget());
        ++r.taps;
        handSince = -1;
        // A tap counts as missed when the help stays on its step, unless the block is there with
        // its touch switched off.
        if (w.help->helpStep == stepBefore && !(block && !block->onTouchEnable)) {
            r.fault = "the tap where the hand points (step " + std::to_string(stepBefore) + ", " + target->name +
                      ") did not reach that block: it picked " + picked;
            break;
        }
        lastTapped = target->name;
        trace("tap " + lastTapped);
    }
    // Completion is timed from the opening of the level. A lost run is given its restart time
    // further down.
    r.time = w.Completed() ? w.flow->completedAt - w.OpenedAt() : w.Elapsed();
    r.leaves = w.Leaves();
    if (!r.fault.empty()) return r;
    const int tapped = w.help->helpStep;
    // A lost seed is tested first, then an unfinished level, then missing leaves, so the message
    // names the earliest cause.
    if (w.Lost()) {
        r.time = w.flow->restartAt - w.OpenedAt();
        r.fault = "a seed fell out of bounds after step " + std::to_string(tapped) + " of " +
                  std::to_string(r.steps) + (lastTapped.empty() ? "" : " (" + lastTapped + ")") +
                  "; the level restarted";
    } else if (!w.Completed()) {
        r.fault = "not complete within its budget of " + Fixed(r.budget, 1) + " s: " + std::to_string(w.SeedsLeft()) +
                  " seed(s) yet to land after " + std::to_string(tapped) + " of " + std::to_string(r.steps) + " steps";
    } else if (r.leaves < kLeavesPerLevel) {
        r.fault = "completed with " + std::to_string(r.leaves) + " of " + std::to_string(kLeavesPerLevel) +
                  " leaves: the solution order misses " + std::to_string(kLeavesPerLevel - r.leaves);
    } else {
        r.ok = true;
    }
    return r;
}

std::string FormatResult(const CheckResult& r) {
    std::string line = r.name;
    // Names are padded to 12 columns, or by two blanks when longer: "level_07" gets four, a name
    // of 15 letters ends at 17.
    line.resize(std::max<std::size_t>(line.size() + 2, 12), ' ');
    line += r.ok ? "ok    " : "FAIL  ";
    std::string t = Fixed(r.time, 2);
    // Right-aligns the time in six columns, so "4.86" gets two blanks before it.
    line += std::string(t.size() < 6 ? 6 - t.size() : 0, ' ') + t + " s  leaves " + std::to_string(r.leaves) + "/" +
            std::to_string(kLeavesPerLevel) + "  taps " + std::to_string(r.taps) + "/" + std::to_string(r.steps) +
            "  budget " + Fixed(r.budget, 1) + " s";
    if (!r.ok) line += ": " + r.fault;
    return line;
}

}  // namespace grove::levelcheck
