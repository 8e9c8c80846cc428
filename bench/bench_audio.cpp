// Audio costs: a frame of the host with many sources sounding (the end-of-frame update of every
// voice), and decoding the music loop from its Ogg Vorbis file.
#include <benchmark/benchmark.h>

#include "host/data/Paths.h"
#include "host/runtime/HeadlessHost.h"
#include "host/sound/AudioClip.h"
#include "host/sound/AudioSource.h"

namespace grove {
namespace {

void BM_FrameWithSoundingSources(benchmark::State& state) {
    HeadlessHost host;
    auto clip = std::make_shared<AudioClip>("bench/tone", 1, 22050, std::vector<std::int16_t>(22050));
    auto mixer = AudioMixer::Create("Bench");
    auto effects = mixer->AddGroup("Effects", nullptr, 0.8f);
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = host.scene().CreateObject("S" + std::to_string(i))->AddComponent<AudioSource>();
        s->clip = AssetRef<AudioClip>(clip, "bench/tone");
        s->outputAudioMixerGroup = AssetRef<AudioMixerGroup>(effects, "bench#Effects");
        s->loop = true;
        s->spatialBlend = 1;
        s->Play();
    }
    float v = 0;
    for (auto _ : state) {
        effects->SetVolume(v);  // every voice's gain changes: the update's worst case
        v = v > 0.5f ? 0 : v + 0.01f;
        host.Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithSoundingSources)->Arg(8)->Arg(64);

void BM_DecodeMusicLoop(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto clip = AudioClip::Load(Paths::AssetRoot() / "sounds/music_loop.ogg", error);
        if (!clip) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_DecodeMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grove
