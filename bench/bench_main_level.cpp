// CPU a frame of logic and physics (no rendering) on the heaviest shipped level, level_38, inside
// the game's real main scene: the level is opened from the grid, and played as a player who
// follows the hints, tapping each block of its solution order when the hand points at it, until
// it completes. One iteration is one such play; the frame times of all plays give the percentiles.
// Also: a clone of that level's template and its destruction, as the game manager builds and
// removes a level, in the same scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "flow/GameManager.h"
#include "flow/Transition.h"
#include "flow/UIManager.h"
#include "host/data/Paths.h"
#include "host/data/SceneLoader.h"
#include "host/data/Settings.h"
#include "host/gui/RectTransform.h"
#include "host/input/InputSystem.h"
#include "host/render/Camera.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Log.h"
#include "host/scene/Scene.h"
#include "level/Block.h"
#include "level/Help.h"
#include "persistence/SavedGame.h"
#include "ui/WindowCompletePuzzle.h"

namespace grove {
namespace {
constexpr int kLevel = 38;  // levels/level_38.json: 22 pieces, with level_39 the largest shipped level

WindowCompletePuzzle* FindWindow(SceneObject& o) {
    for (auto& child : o.children()) {
        if (child->IsDestroyed()) continue;
        if (auto* w = child->GetComponent<WindowCompletePuzzle>()) return w;
        if (auto* w = FindWindow(*child)) return w;
    }
    return nullptr;
}

WindowCompletePuzzle* FindWindow(Scene& scene) {
    for (auto& root : scene.roots())
        if (!root->IsDestroyed())
            if (auto* w = FindWindow(*root)) return w;
    return nullptr;
}

std::size_t CountObjects(const SceneObject& o) {
    std::size_t n = 1;
    for (auto& child : o.children()) n += CountObjects(*child);
    return n;
}

// The main scene in a headless host, with its own user folder, past its start transition.
class MainScene {
public:
    MainScene() {
        char folder[] = "/tmp/grove-bench-XXXXXX";
        if (mkdtemp(folder)) dir_ = folder;
        Paths::SetAssetRoot(GROVE_ASSET_ROOT);
        Paths::SetUserDir(dir_);
        Settings::Load();
        host = std::make_unique<HeadlessHost>();
        if (!SceneLoader::LoadInto(host->scene(), "scenes/main.json")) return;
        gm = GameManager::Shared();
        ui = UIManager::Shared();
        help = Help::Shared();
        if (!gm || !ui || !help || int(gm->Levels.size()) <= kLevel) return;
        // Levels, not adverts or the rate prompt, are measured: neither is ever due.
        ui->RateComplete_1_ANDROID = ui->RateComplete_2_ANDROID = ui->RateComplete_3_ANDROID = INT_MAX;
        ui->AdsInterComplete_ANDROID = INT_MAX;
        host->Step();
        ok = host->RunUntil([this] { return !ui->_Transition->IsTransition(); }, 10);
    }
    ~MainScene() {
        host.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    // One frame, timed.
    void Frame() {
        const auto start = std::chrono::steady_clock::now();
        host->Step();
        frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Timed frames until `done` or `seconds` of game time; false when time ran out.
    template <class Done>
    bool FramesUntil(Done done, double seconds) {
        for (int n = int(seconds / host->delta()); n > 0; --n) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Tap(Vec2 at, bool timed) {
        auto* input = host->GetSystem<InputSystem>();
        input->TouchDown(at.x, at.y);
        timed ? Frame() : host->Step();
        input->TouchUp(at.x, at.y);
        timed ? Frame() : host->Step();
    }

    // Opens the level from the grid (untimed), plays its solution order to completion (timed),
    // and leaves the completion window (untimed). False, with `why`, when the play went wrong.
    bool Play(const char*& why) {
        if (gm->SelectLevel != kLevel || !gm->currentLevel) ui->PressItemScrollView(kLevel);
        if (!host->RunUntil([this] { return !ui->_Transition->IsTransition() && gm->currentLevel && gm->SelectLevel == kLevel; }, 10))
            return why = "the level did not open", false;
        SceneObject& level = *gm->currentLevel;
        levelObjects = CountObjects(level);
        std::vector<Block*> order;
        for (auto& child : level.children())
            if (Block* b = child->GetComponent<Block>(); b && b->NeedToCompleteLevel) order.push_back(b);
        std::stable_sort(order.begin(), order.end(), [](Block* a, Block* b) { return a->StepCompleteLevel < b->StepCompleteLevel; });
        help->EnableHelp(true);
        help->CreateLevel(&level);
        const int counter = SavedGame::Shared().GetCompleteCounter();
        for (Block* block : order) {
            if (!FramesUntil([this] { return help->currentHelpBlock && help->timerDelayShowHand <= 0; }, 30))
                return why = "no hint came", false;
            if (help->currentHelpBlock.get() != &block->gameObject()) return why = "the hint is not the order's block", false;
            const Vec3 at = Camera::main()->WorldToScreenPoint(block->gameObject().transform().position());
            Tap({at.x, at.y}, true);
        }
        if (!FramesUntil([&] { return SavedGame::Shared().GetCompleteCounter() == counter + 1; }, 60))
            return why = "the level did not complete", false;
        WindowCompletePuzzle* window = nullptr;
        if (!host->RunUntil([&] { return (window = FindWindow(host->scene())) && !window->animCreate; }, gm->TimeEndLevel + 10) ||
            !window->ButtonRestart)
            return why = "no completion window with Restart", false;
        Tap(window->ButtonRestart->GetComponent<RectTransform>()->screenRect().center(), false);
        if (!host->RunUntil([this] { return !ui->_Transition->IsTransition() && !FindWindow(host->scene()); }, 10))
            return why = "the completion window did not close", false;
        return true;
    }

    std::unique_ptr<HeadlessHost> host;
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
    Help* help = nullptr;
    bool ok = false;
    std::size_t levelObjects = 0;  // in the level's clone when it opened
    std::vector<double> frames;  // seconds

private:
    std::filesystem::path dir_;
};

}  // namespace

static void BM_HeaviestLevelFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    MainScene main;
    if (!main.ok) return state.SkipWithError("the main scene did not load or start");
    std::size_t plays = 0;
    for (auto _ : state) {
        const std::size_t before = main.frames.size();
        const char* why = "";
        if (!main.Play(why)) return state.SkipWithError(why);
        double seconds = 0;
        for (std::size_t i = before; i < main.frames.size(); ++i) seconds += main.frames[i];
        state.SetIterationTime(seconds);
        ++plays;
    }
    std::vector<double> us = main.frames;
    for (double& f : us) f *= 1e6;
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (double f : us) sum += f;
    auto at = [&](double q) { return us.empty() ? 0.0 : us[std::size_t(q * double(us.size() - 1))]; };
    state.counters["frames_per_play"] = plays ? double(us.size()) / double(plays) : 0;
    state.counters["mean_us"] = us.empty() ? 0 : sum / double(us.size());
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = at(1.0);
    state.counters["level_objects"] = double(main.levelObjects);
}
BENCHMARK(BM_HeaviestLevelFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Clone, then destroy at the end of the frame (the scene's flush), both timed.
static void BM_CloneAndDestroyHeaviestLevel(benchmark::State& state) {
    Log::SetQuiet(true);
    MainScene main;
    if (!main.ok) return state.SkipWithError("the main scene did not load or start");
    const Template* level = main.gm->Levels[kLevel].get();
    if (!level) return state.SkipWithError("level 38 has no template");
    Scene& scene = main.host->scene();
    std::size_t objects = 0;
    for (auto _ : state) {
        SceneObject* clone = scene.Instantiate(*level);
        benchmark::DoNotOptimize(clone);
        if (!objects) objects = CountObjects(*clone);
        scene.Destroy(clone);
        scene.FlushDestroyed();
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_CloneAndDestroyHeaviestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace grove
