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

#include <sys/resource.h>

#include "host/data/SceneLoader.h"
#include "host/data/TemplateStore.h"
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

// The level with the most pieces, shown in place of the first one.
constexpr const char* kHeaviestLevel = "levels/level_38.json";

// The main scene after the start: the first level (or the heaviest one in its place), or
// (grid) the grid after Home.
bool OpenScreen(HeadlessHost& host, bool grid, std::string& why, bool heaviest = false) {
    PreferenceStore::SetActive(std::make_unique<MemoryPreferenceStore>());
    auto placed = SceneLoader::LoadInto(host.scene(), "scenes/main.json");
    if (!placed) {
        why = placed.error().Message();
        return false;
    }
    host.RunFor(3);
    if (heaviest) {
        SceneObject* first = host.scene().Find("Level00");
        auto heavy = TemplateStore::Shared().Get(kHeaviestLevel);
        if (!first || !heavy) {
            why = std::string("no first level to replace, or ") + kHeaviestLevel + " does not load";
            return false;
        }
        SceneObject* parent = first->parent();
        host.scene().Destroy(first);
        host.scene().Instantiate(**heavy, parent);
        host.RunFor(1);
    }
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

// CPU time of the whole process (the renderer's threads too), in milliseconds: steadier than the
// wall clock on a shared machine, and a software renderer's fragment work shows in it whole.
double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3;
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
        if (!gl || !OpenScreen(host, state.range(2) == 1, why, state.range(2) == 2)) {
            state.SkipWithError(why.c_str());
            return;
        }
        gl->swapAfterDraw = false;
        const double cpu0 = ProcessCpuMs();
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            host.Step();
            glFinish();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        state.counters["cpu_ms"] = (ProcessCpuMs() - cpu0) / double(std::max<std::size_t>(ms.size(), 1));
        const char* screen[] = {"first level ", "grid ", "heaviest level "};
        state.SetLabel(screen[state.range(2)] + window->glRenderer());
    }
    Percentiles(state, ms);
}
BENCHMARK(BM_ScreenFrame)
    ->ArgNames({"w", "h", "screen"})  // screen: 0 first level, 1 grid, 2 heaviest level
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({540, 960, 2})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Args({1080, 1920, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// From an open window to the first frame of the main scene finished on the GPU: the renderer made
// (its built-in shaders compiled and linked), the scene loaded, and the first frame drawn, which on
// Mesa's software renderer also compiles each shader variant at its first draw and loads every
// texture the frame shows. Mesa keeps compiled variants on disk between runs; run it again with
// MESA_SHADER_CACHE_DISABLE=true for a first launch's cold figure.
void BM_FirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::vector<double> create, first;
    for (auto _ : state) {
        std::string why;
        auto window = Window::Open({"bench", 540, 960, false, true, false}, &why);
        if (!window) {
            state.SkipWithError(("no OpenGL 3.3: " + why).c_str());
            return;
        }
        HeadlessHost host;
        host.screenWidth = window->drawableWidth();
        host.screenHeight = window->drawableHeight();
        const auto t0 = std::chrono::steady_clock::now();
        auto* gl = host.AddSystem(GlRenderer::Create(*window, &why));
        const auto t1 = std::chrono::steady_clock::now();
        PreferenceStore::SetActive(std::make_unique<MemoryPreferenceStore>());
        auto placed = SceneLoader::LoadInto(host.scene(), "scenes/main.json");
        if (!gl || !placed) {
            state.SkipWithError(gl ? placed.error().Message().c_str() : why.c_str());
            return;
        }
        gl->swapAfterDraw = false;
        const auto t2 = std::chrono::steady_clock::now();
        host.Step();
        glFinish();
        const auto t3 = std::chrono::steady_clock::now();
        create.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        first.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    }
    std::sort(create.begin(), create.end());
    std::sort(first.begin(), first.end());
    state.counters["create_ms"] = create[create.size() / 2];
    state.counters["first_frame_ms"] = first[first.size() / 2];
    state.SetLabel(getenv("MESA_SHADER_CACHE_DISABLE") ? "shader cache off" : "shader cache on");
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The CPU side of a frame's rendering: the scene's draw list and the interface's, on the same
// screens, with the real fonts' measures.
void BM_DrawListBuild(benchmark::State& state) {
    HeadlessHost host;
    host.screenWidth = 1080;
    host.screenHeight = 1920;
    if (auto fonts = FontFamily::Default()) host.GetSystem<GuiSystem>()->SetFontMetrics(fonts->Metrics());
    std::string why;
    if (!OpenScreen(host, state.range(0) == 1, why, state.range(0) == 2)) {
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
    const char* screen[] = {"first level", "grid", "heaviest level"};
    state.SetLabel(screen[state.range(0)]);
}
BENCHMARK(BM_DrawListBuild)->ArgNames({"screen"})->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace grove
