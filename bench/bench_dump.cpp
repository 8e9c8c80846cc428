// What a scenario's `expect` costs: one whole state dump (every section) of a scene of N shown
// objects, each with a transform and a component with designer fields, in a store on disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "automation/ScriptRunner.h"
#include "host/data/FieldVisitor.h"
#include "host/data/Paths.h"
#include "host/scene/ComponentRegistry.h"
#include "host/store/PreferenceStore.h"

namespace grove {

struct Tagged : Component {
    int Step = 3;
    float Speed = 1.5f;
    std::string Kind = "Stone";
    void Fields(FieldVisitor& v) override {
        v("Step", Step);
        v("Speed", Speed);
        v("Kind", Kind);
    }
};
GROVE_COMPONENT(Tagged)

static void BM_DumpScene(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("grove-bench-dump-" + std::to_string(::getpid()));
    Paths::SetUserDir(dir);
    const int objects = int(state.range(0));
    std::ostringstream out, err;
    ScriptRunner runner(
        [objects](std::string&) {
            auto host = std::make_unique<HeadlessHost>();
            SceneObject* level = host->scene().CreateObject("Level");
            for (int i = 0; i < objects; ++i)
                host->scene().CreateObject("Block" + std::to_string(i), level)->AddComponent<Tagged>();
            return host;
        },
        out, err);
    std::string why;
    runner.Open(why);
    runner.app()->Step();
    for (auto _ : state) benchmark::DoNotOptimize(runner.Dump());
    state.SetItemsProcessed(state.iterations() * objects);
    runner.Close();
    PreferenceStore::SetActive(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DumpScene)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace grove
