// Host costs with no game attached: a frame of many components with empty hooks, cloning and
// destroying a template, and a routine's wait and resume (with the allocations it makes).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "host/runtime/HeadlessHost.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Template.h"

#include "AllocationCounter.h"

namespace grove {

struct Empty : Component {
    void OnFrame() override {}
    void OnPhysicsStep() override {}
};
GROVE_COMPONENT(Empty)

struct Waiter : Component {
    Routine Loop() {
        for (;;) co_await Wait::NextFrame();
    }
};
GROVE_COMPONENT(Waiter)

static void BM_FrameOf500EmptyComponents(benchmark::State& state) {
    HeadlessHost host;
    for (int i = 0; i < 100; ++i) {
        SceneObject* o = host.scene().CreateObject("O");
        for (int k = 0; k < 5; ++k) o->AddComponent<Empty>();
    }
    host.Step();
    // The frame's physics steps would add their own hooks; a delta below 0.02 s keeps this to the
    // frame itself most frames, as at 60 frames a second.
    for (auto _ : state) host.Tick(1.0f / 60.0f);
    state.counters["ns_per_component"] =
        benchmark::Counter(500, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf500EmptyComponents)->Unit(benchmark::kMicrosecond);

static void BM_CloneAndDestroy200ObjectTemplate(benchmark::State& state) {
    HeadlessHost host;
    auto root = std::make_unique<SceneObject>("Level");
    for (int i = 0; i < 199; ++i) {
        auto child = std::make_unique<SceneObject>("Block");
        child->AddComponent<Empty>();
        root->AddChild(std::move(child));
    }
    Template tpl("bench.json", std::move(root));
    for (auto _ : state) {
        SceneObject* clone = host.scene().Instantiate(tpl);
        host.scene().Destroy(clone);
        host.scene().FlushDestroyed();
    }
}
BENCHMARK(BM_CloneAndDestroy200ObjectTemplate)->Unit(benchmark::kMicrosecond);

static void BM_RoutineWaitAndResume(benchmark::State& state) {
    HeadlessHost host;
    SceneObject* o = host.scene().CreateObject("O");
    auto* w = o->AddComponent<Waiter>();
    w->StartRoutine(w->Loop());
    host.Step(2);
    long before = allocations.load();
    long frames = 0;
    // Past any frame the routine waited in: every pass resumes it once, and it waits again.
    for (auto _ : state) {
        host.scene().routines().ResumeFrame(0.0, 1000000);
        ++frames;
    }
    state.counters["allocations_per_resume"] = double(allocations.load() - before) / double(frames);
}
BENCHMARK(BM_RoutineWaitAndResume);

}  // namespace grove
