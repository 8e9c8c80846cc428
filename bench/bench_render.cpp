// Render-model costs on the CPU: building a frame's draw list for a level-sized scene (blocks with
// their own materials under a level root, seeds, grounds, a particle effect in flight), and a frame
// of animators playing looping tracks.
#include <benchmark/benchmark.h>

#include "host/animator/Animator.h"
#include "host/render/Camera.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/render/Renderer.h"
#include "host/runtime/HeadlessHost.h"

namespace grove {
namespace {

// Only the list building is timed. The scene is set up and stepped once beforehand and never
// stepped inside the loop, so each pass builds from the same state. The argument is the number of
// blocks.
void BM_BuildDrawList(benchmark::State& state) {
    HeadlessHost host;
    host.screenWidth = 540;
    host.screenHeight = 960;
    SceneObject* eye = host.scene().CreateObject("Main Camera");
    eye->transform().SetPosition({0, 0, -20});
    eye->AddComponent<Camera>();
    auto stone = std::make_shared<Material>("Dissolve");
    stone->SetFloat("_Range", 1);
    SceneObject* level = host.scene().CreateObject("Level");
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* block = host.scene().CreateObject("Block" + std::to_string(i), level);
        // Six columns from x = -3 to 2, with integer division giving the row: block 7 lands at
        // (-2, 1).
        block->transform().SetLocalPosition({float(i % 6) - 3, float(i / 6), 0});
        SceneObject* visual = host.scene().CreateObject("Visual", block);
        auto* r = visual->AddComponent<MeshRenderer>();
        r->mesh.ptr = Mesh::Primitive(i % 3 ? "cube" : "sphere");
        r->sharedMaterial.ptr = stone;
        // Odd blocks set _Range through their renderer, while even ones rely on the shared
        // material's 1, so the list mixes both cases.
        if (i % 2) r->SetFloat("_Range", 0.5f);
    }
    auto* sparks = host.scene().CreateObject("Sparks", level)->AddComponent<ParticleSystem>();
    sparks->burstCount = 64;
    sparks->Play();
    host.Step();
    auto* renderer = host.GetSystem<Renderer>();
    for (auto _ : state) benchmark::DoNotOptimize(renderer->BuildDrawList().meshes.data());
    // Counts blocks only; the camera, level root and sparks are in the scene but not in the item
    // rate.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildDrawList)->Arg(40)->Arg(200);

// Times whole host frames, so the figure includes everything else a step runs. No step precedes
// the loop, so the first timed frame also carries any start-up work.
void BM_FrameOfAnimators(benchmark::State& state) {
    HeadlessHost host;
    AnimationClip clip;
    // Looping keeps the tracks playing however many iterations run; a clip that ended would leave
    // later frames with less to do.
    clip.loop = true;
    clip.tracks = {{"", "localEulerAngles.z", Curve::Linear(0, 0, 1, 360)},
                   {"", "localScale.x", Curve::Linear(0, 1, 1, 2)},
                   {"", "material._Range", Curve::Linear(0, 1, 1, 0)}};
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Spin", clip);
    // Must match the name given to AddState, since nothing here starts a state explicitly.
    controller->defaultState = "Spin";
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* o = host.scene().CreateObject("Fan" + std::to_string(i));
        o->AddComponent<MeshRenderer>();
        o->AddComponent<Animator>()->controller.ptr = controller;
    }
    for (auto _ : state) host.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfAnimators)->Arg(20);

}  // namespace
}  // namespace grove
