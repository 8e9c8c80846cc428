// Frame time of the OpenGL backend on this machine's GL (Mesa's software renderer under SDL's
// offscreen driver when there is no display): a level-sized scene of dissolving blocks, seeds,
// grounds and a particle effect, at the phone's window size and at full HD portrait. Each
// iteration is one whole frame of the host, finished on the GPU.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "host/render/Camera.h"
#include "host/render/GlRenderer.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/render/Window.h"
#include "host/runtime/HeadlessHost.h"

namespace grove {
namespace {

void BM_GlFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string why;
    auto window = Window::Open({"bench", int(state.range(0)), int(state.range(1)), false, true, false}, &why);
    if (!window) {
        state.SkipWithError(("no OpenGL 3.3: " + why).c_str());
        return;
    }
    {
        HeadlessHost host;
        host.screenWidth = window->drawableWidth();
        host.screenHeight = window->drawableHeight();
        auto* gl = host.AddSystem(GlRenderer::Create(*window, &why));
        if (!gl) {
            state.SkipWithError(why.c_str());
            return;
        }
        SceneObject* eye = host.scene().CreateObject("Main Camera");
        eye->transform().SetPosition({0, 3, -20});
        eye->AddComponent<Camera>()->fieldOfView = 30;
        auto sand = std::make_shared<Material>("Dissolve");
        sand->SetColor({0.85f, 0.75f, 0.45f});
        auto stone = std::make_shared<Material>("Standard");
        stone->SetColor({0.55f, 0.55f, 0.58f});
        for (int i = 0; i < 36; ++i) {
            auto* r = host.scene().CreateObject("Block")->AddComponent<MeshRenderer>();
            r->transform().SetPosition({float(i % 6) * 1.6f - 4, float(i / 6) * 0.9f, 0});
            r->transform().SetLocalScale({1.5f, 0.5f, 1});
            r->mesh.ptr = Mesh::Primitive("cube");
            r->sharedMaterial.ptr = i % 2 ? sand : stone;
            if (i % 5 == 0) r->SetFloat("_Range", 0.6f);
        }
        for (int i = 0; i < 4; ++i) {
            auto* r = host.scene().CreateObject("Seed")->AddComponent<MeshRenderer>();
            r->transform().SetPosition({float(i) * 2 - 3, 6, 0});
            r->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
            r->mesh.ptr = Mesh::Primitive("sphere");
            r->sharedMaterial.ptr = stone;
        }
        auto* sparks = host.scene().CreateObject("Sparks")->AddComponent<ParticleSystem>();
        sparks->rateOverTime = 60;
        sparks->startLifetime = 1;
        sparks->startSize = 0.2f;
        host.Step(5);
        for (auto _ : state) {
            host.Step();
            glFinish();
        }
        state.SetLabel(window->glRenderer());
    }
}
BENCHMARK(BM_GlFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grove
