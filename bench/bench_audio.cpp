// Sound costs in a running scene: the impact-sound component's physics-step bookkeeping over a
// pile of moving bodies (against the same bodies without it), and a storm of impact requests
// that the manager's cool-downs turn into a handful of sources.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "audio/SoundController.h"
#include "audio/SoundGameItemPhysic.h"
#include "audio/SoundManager.h"
#include "host/physics/Rigidbody.h"
#include "host/runtime/HeadlessHost.h"
#include "host/store/MemoryPreferenceStore.h"

#include "AllocationCounter.h"

namespace grove {

AssetRef<AudioClip> Clip(const char* name, double seconds) {
    return AssetRef<AudioClip>(
        std::make_shared<AudioClip>(name, 1, 1000, std::vector<std::int16_t>(std::size_t(seconds * 1000))), name);
}

// 500 floating bodies moving apart; with the argument 1 each carries an impact-sound component.
// One physics step a frame (a 0.02 s delta), so the hook runs 500 times a frame.
static void BM_PhysicsStepOf500MovingBodies(benchmark::State& state) {
    PreferenceStore::SetActive(std::make_unique<MemoryPreferenceStore>());
    HeadlessHost host(0.02f);
    for (int i = 0; i < 500; ++i) {
        SceneObject* o = host.scene().CreateObject("Body");
        o->transform().SetPosition({float(i % 25) * 2, float(i / 25) * 2, 0});
        auto* body = o->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->SetVelocity({0.1f, 0, 0});
        if (state.range(0)) o->AddComponent<SoundGameItemPhysic>();
    }
    host.Step(10);  // past the first frames and their quiet times
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        host.Step();
        ++frames;
    }
    state.counters["allocations_per_frame"] = double(allocations.load() - before) / double(frames);
    state.SetLabel(state.range(0) ? "with impact sounds" : "bodies only");
}
BENCHMARK(BM_PhysicsStepOf500MovingBodies)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 300 impact requests a frame in each of the three categories: the cool-downs let through at
// most one a category per delay, so the live sources stay few.
static void BM_ImpactStormFrame(benchmark::State& state) {
    PreferenceStore::SetActive(std::make_unique<MemoryPreferenceStore>());
    HeadlessHost host;
    auto manager = std::make_unique<SoundManager>();
    manager->BackFadeInOut = Curve::Constant(0, 1, 1);
    manager->PhPlayer = {Clip("p", 0.3)};
    manager->PhPlayerVolume = {1};
    manager->PhSand = {Clip("s", 0.3)};
    manager->PhSandVolume = {1};
    manager->PhWood = {Clip("w", 0.3)};
    manager->PhWoodVolume = {1};
    SceneObject* o = host.scene().CreateObject("Sound");
    o->AddComponent(std::move(manager));
    host.Step();
    SoundController& sound = SoundController::Shared();
    std::size_t most = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            sound.PhPlayer(0.5f);
            sound.PhSand(0.5f);
            sound.PhWood(0.5f);
        }
        host.Step();
        most = std::max(most, o->components().size());
    }
    state.counters["most_components_on_manager"] = double(most);
}
BENCHMARK(BM_ImpactStormFrame)->Unit(benchmark::kMicrosecond);

}  // namespace grove
