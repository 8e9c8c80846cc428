// Animation steps of the move, rotation and scale components (time per component per frame, and
// the allocations a frame of them makes), and a text lookup in the shipped English table.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "anim/MoveAnimation.h"
#include "anim/RotateOneAnimation.h"
#include "anim/RotateRepeatAnimation.h"
#include "anim/RotateRepeatCurveAnimation.h"
#include "anim/ScaleAnimation.h"
#include "host/data/Settings.h"
#include "host/runtime/HeadlessHost.h"
#include "host/scene/Scene.h"
#include "localization/LocalizationManager.h"

#include "AllocationCounter.h"

namespace grove {
namespace {

constexpr int kCount = 1000;
constexpr float kLong = 1e6f;  // long enough that no pass ends while measured

void Start(SceneObject* o, MoveAnimation* m) {
    m->TimeOrSpeed = kLong;
    m->Play(o->transform().position() + Vec3{10, 0, 0}, {});
}
void Start(SceneObject*, RotateOneAnimation* r) {
    r->TimeOrSpeed = kLong;
    r->Play();
}
void Start(SceneObject*, RotateRepeatAnimation* r) {
    r->_SelectRoundOrPinPong = RotateRepeatAnimation::SelectRoundOrPinPong::PinPong;
    r->Play();
}
void Start(SceneObject*, RotateRepeatCurveAnimation* r) {
    r->Enable_X = r->Enable_Y = r->Enable_Z = true;
    r->Curve_X = Curve::Linear(0, 0, 1, 80);
    r->Curve_Y = Curve({{0, 0, 0, 0}, {0.5f, 90, 0, 0}, {1, 0, 0, 0}});
    r->Curve_Z = Curve::Linear(0, 0, 2, 360);
    r->Play();
}
void Start(SceneObject*, ScaleAnimation* s) {
    s->Animations = {Curve({{0, 1, 0, 0}, {kLong / 2, 2, 0, 0}, {kLong, 1, 0, 0}})};
    s->Play(0);
}

// Frame hooks alone, at 60 frames a second, with every component in the middle of a pass.
template <class T>
void BM_FrameHooks(benchmark::State& state) {
    HeadlessHost host;
    for (int i = 0; i < kCount; ++i) {
        SceneObject* o = host.scene().CreateObject("A");
        o->transform().SetPosition({float(i % 37), float(i % 11), 0});
        Start(o, o->AddComponent<T>());
    }
    host.Tick(1.0f / 60.0f);
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        host.scene().RunFrameHooks();
        ++frames;
    }
    state.counters["ns_per_component"] =
        benchmark::Counter(kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_frame"] = double(allocations.load() - before) / double(frames);
}
BENCHMARK(BM_FrameHooks<MoveAnimation>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameHooks<RotateOneAnimation>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameHooks<RotateRepeatAnimation>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameHooks<RotateRepeatCurveAnimation>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameHooks<ScaleAnimation>)->Unit(benchmark::kMicrosecond);

void BM_GetTextOfTheLastKey(benchmark::State& state) {
    HeadlessHost host;
    Settings::Set("language", "en");
    LocalizationManager& m = LocalizationManager::Shared();
    for (auto _ : state) benchmark::DoNotOptimize(m.GetText("OK"));
}
BENCHMARK(BM_GetTextOfTheLastKey);

}  // namespace
}  // namespace grove
