// Frame time of the real game on this machine's GL (Mesa's software renderer under SDL's
// offscreen driver, held to two threads as on a small CI machine): the first level and the level
// grid of the main scene, at the phone's window size and at full HD portrait. Each iteration is one
// whole frame of the host finished on the GPU; p50 and p95 are reported as counters. The draw-list
// build (scene and interface lists, the CPU side of a frame's rendering) is timed apart, headless.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "host/data/SceneLoader.h"
#include "host/gui/Button.h"
#include "host/gui/GuiSystem.h"
#include "host/render/FontFamily.h"
#include "host/render/GlRenderer.h"
#include "host/render/Window.h"
#include "host/runtime/HeadlessHost.h"
#include "host/store/MemoryPreferenceStore.h"
#include "host/store/PreferenceStore.h"

namespace grove {
namespace {

// The main scene after the start: the first level, or (grid) the grid after Home.
bool OpenScreen(HeadlessHost& host, bool grid, std::string& why) {
    PreferenceStore::SetActive(std::make_unique<MemoryPreferenceStore>());
    auto placed = SceneLoader::LoadInto(host.scene(), "scenes/main.json");
    if (!placed) {
        why = placed.error().Message();
        return false;
    }
    host.RunFor(3);
    if (grid) {
        SceneObject* home = host.scene().Find("Main/Interface/ButtonHome");
        Button* b = home ? home->GetComponent<Button>() : nullptr;
        if (!b || !b->Click()) {
            why = "no Home button to press";
            return false;
        }
        host.RunFor(3);
    }
    return true;
}

void Percentiles(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

void BM_ScreenFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::string why;
    auto window = Window::Open({"bench", int(state.range(0)), int(state.range(1)), false, true, false}, &why);
    if (!window) {
        state.SkipWithError(("no OpenGL 3.3: " + why).c_str());
        return;
    }
    std::vector<double> ms;
    {
        HeadlessHost host;
        host.screenWidth = window->drawableWidth();
        host.screenHeight = window->drawableHeight();
        auto* gl = host.AddSystem(GlRenderer::Create(*window, &why));
        if (!gl || !OpenScreen(host, state.range(2) != 0, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        gl->swapAfterDraw = false;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            host.Step();
            glFinish();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        state.SetLabel(std::string(state.range(2) ? "grid " : "first level ") + window->glRenderer());
    }
    Percentiles(state, ms);
}
BENCHMARK(BM_ScreenFrame)
    ->ArgNames({"w", "h", "grid"})
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// The CPU side of a frame's rendering: the scene's draw list and the interface's, on the same
// screens, with the real fonts' measures.
void BM_DrawListBuild(benchmark::State& state) {
    HeadlessHost host;
    host.screenWidth = 1080;
    host.screenHeight = 1920;
    if (auto fonts = FontFamily::Default()) host.GetSystem<GuiSystem>()->SetFontMetrics(fonts->Metrics());
    std::string why;
    if (!OpenScreen(host, state.range(0) != 0, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    auto* renderer = host.GetSystem<Renderer>();
    auto* gui = host.GetSystem<GuiSystem>();
    std::size_t items = 0;
    for (auto _ : state) {
        items = renderer->BuildDrawList().meshes.size() + gui->BuildDrawList().items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = double(items);
    state.SetLabel(state.range(0) ? "grid" : "first level");
}
BENCHMARK(BM_DrawListBuild)->ArgNames({"grid"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace grove
