// How fast the level checker plays: every level of the game's list, as CI checks them, at the
// checker's frame time and at the game's own 1/60 s. The "game_s" counter is game seconds played
// per wall second (the checker must stay above 500 on one core).
#include <benchmark/benchmark.h>

#include "host/data/Paths.h"
#include "host/data/Settings.h"
#include "host/data/TemplateStore.h"
#include "host/runtime/Log.h"
#include "tools/levelcheck/LevelCheck.h"

namespace grove::levelcheck {
namespace {

void BM_CheckAllLevels(benchmark::State& state) {
    Log::SetQuiet(true);
    Settings::Load();
    Paths::SetAssetRoot(GROVE_ASSET_ROOT);
    TemplateStore::Reset();
    GameScene scene = ReadGameScene("scenes/main.json");
    std::vector<std::string> paths;
    for (auto& l : scene.levels) paths.push_back((Paths::AssetRoot() / l).string());
    std::vector<LevelFile> files = LoadLevels(paths);
    std::vector<const Template*> levels;
    for (auto& f : files) levels.push_back(f.level.get());
    CheckOptions options;
    options.view = scene.view;
    options.delta = state.range(0) == 0 ? 0.02f : 1.0f / 60.0f;
    double gameSeconds = 0;
    int failed = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (!levels[i]) continue;
            CheckResult r = CheckLevel(levels, int(i), files[i].name, options);
            gameSeconds += r.time;
            failed += r.ok ? 0 : 1;
        }
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["levels"] = double(levels.size());
    state.counters["failed"] = failed;
    TemplateStore::Reset();
}
// 0: the checker's 0.02 s frames; 1: the game's 1/60 s frames.
BENCHMARK(BM_CheckAllLevels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace grove::levelcheck
