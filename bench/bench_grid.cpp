// The level grid's build: the frame in which the menu's grid, shown for the first time, clones one
// item per level from the real item template, places them and the coming-soon panel, and fills
// each item from the saved game (half the levels completed). Everything happens in that one frame,
// so its length is what the player waits for at most once a run.
#include <benchmark/benchmark.h>

#include <memory>

#include "flow/GameManager.h"
#include "host/data/SceneLoader.h"
#include "host/data/Settings.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Log.h"
#include "host/store/MemoryPreferenceStore.h"
#include "persistence/SavedGame.h"
#include "ui/MainScrollView.h"

namespace grove {
namespace {

constexpr const char* kMenu = R"({
  "name": "Menu",
  "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "ScrollView", "active": false,
      "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-120, -360] },
        { "type": "ScrollRect", "content": { "ref": "ScrollView/Content" } },
        { "type": "MainScrollView", "ContentView": { "ref": "ScrollView/Content" },
          "PrefabItem": { "template": "templates/ui/level_item.json" },
          "ComingSoonView": { "template": "templates/ui/coming_soon.json" } } ],
      "children": [ { "name": "Content", "components": [
        { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1] } ] } ] } ]
})";

void BM_GridBuildFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Settings::Load();
    Settings::Set("store.deviceId", "bench-device");
    PreferenceStore::SetActive(std::make_unique<MemoryPreferenceStore>());
    const int levels = int(state.range(0));
    for (int i = 0; i < levels / 2; ++i) SavedGame::Shared().SetCompletePuzzle(i, i % 4);
    Template level("levels/stand-in.json", std::make_unique<SceneObject>("Level"));

    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<HeadlessHost>();
        auto* gm = host->scene().CreateObject("Managers")->AddComponent<GameManager>();
        gm->Levels.assign(std::size_t(levels), &level);
        auto menu = SceneLoader::LoadText(kMenu, "bench-menu.json");
        if (!menu) {
            state.SkipWithError(menu.error().Message().c_str());
            break;
        }
        SceneObject* root = host->scene().Adopt(menu.Take());
        host->Step();
        SceneObject* view = root->Find("ScrollView");
        view->SetActive(true);
        state.ResumeTiming();

        host->Step();

        state.PauseTiming();
        if (view->GetComponent<MainScrollView>()->itemsList.size() != std::size_t(levels))
            state.SkipWithError("the grid was not built in its first frame");
        host.reset();
        state.ResumeTiming();
    }
    state.counters["per_item"] =
        benchmark::Counter(levels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    PreferenceStore::SetActive(nullptr);
}
BENCHMARK(BM_GridBuildFrame)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grove
