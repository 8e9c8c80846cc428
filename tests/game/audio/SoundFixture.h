// A world for the sound tests: the encrypted preferences in memory, a headless host that can be
// relaunched (the store survives, shared instances do not), and a SoundManager filled with short
// clips made in code, so that the null device's records show what was played.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "audio/SoundManager.h"
#include "game/persistence/PrefsFixture.h"
#include "host/runtime/HeadlessHost.h"
#include "host/sound/AudioSystem.h"
#include "host/sound/NullAudioDevice.h"

namespace grove::test {

class SoundFixture : public PrefsFixture {
protected:
    using Play = NullAudioDevice::PlayRecord;

    // Clip lengths, in seconds.
    static constexpr double kMusic = 4, kClick = 0.2, kEffect = 0.5, kImpact = 0.3;

    void SetUp() override {
        PrefsFixture::SetUp();
        host = std::make_unique<HeadlessHost>();
    }
    void TearDown() override {
        host.reset();
        PrefsFixture::TearDown();
    }

    // Quits the app and starts it again: a fresh scene and controller over the same store.
    void Relaunch(AudioBackend audio = AudioBackend::Null) {
        host.reset();
        host = std::make_unique<HeadlessHost>(1.0f / 60.0f, audio);
    }

    static AssetRef<AudioClip> Clip(const std::string& name, double seconds) {
        const auto frames = std::size_t(seconds * 1000);
        return AssetRef<AudioClip>(std::make_shared<AudioClip>(name, 1, 1000, std::vector<std::int16_t>(frames, 800)), name);
    }

    // A manager with every clip set ("music", "click", "seed", ..., impacts "hit-player-0", ...),
    // changed by `setup` before it is placed; not yet through its first frame.
    SoundManager* AddManager(const std::function<void(SoundManager&)>& setup = {}) {
        auto m = std::make_unique<SoundManager>();
        mixer = AudioMixer::Create("Main");
        m->mixerMusic = AssetRef<AudioMixerGroup>(mixer->AddGroup("Music"), "Main#Music");
        m->mixerEffects = AssetRef<AudioMixerGroup>(mixer->AddGroup("Effects"), "Main#Effects");
        m->Back = Clip("music", kMusic);
        m->BackVolume = 0.8f;
        m->BackFadeInOut = Curve::Linear(0, 0.2f, 1, 0.6f);
        m->Click = Clip("click", kClick);
        m->clickVolume = 0.9f;
        m->SeedOnGound = Clip("seed", kEffect);
        m->GrowTree = Clip("tree", kEffect);
        m->CollectLeaf = Clip("leaf", kEffect);
        m->ShowWindowComplete = Clip("window", kEffect);
        m->BlockStone = Clip("stone", kEffect);
        m->BlockSand = Clip("sand", kEffect);
        m->BlockWood = Clip("wood", kEffect);
        m->WindowLeafs = {Clip("window-leaf-0", kEffect), Clip("window-leaf-1", kEffect), Clip("window-leaf-2", kEffect)};
        m->WindowLeafsVolume = {0.3f, 0.4f, 0.5f};
        m->PhPlayer = {Clip("hit-player-0", kImpact)};
        m->PhPlayerVolume = {0.5f};
        m->PhSand = {Clip("hit-sand-0", kImpact)};
        m->PhSandVolume = {0.6f};
        m->PhWood = {Clip("hit-wood-0", kImpact)};
        m->PhWoodVolume = {0.7f};
        if (setup) setup(*m);
        SceneObject* object = host->scene().CreateObject("Sound");
        return static_cast<SoundManager*>(object->AddComponent(std::move(m)));
    }

    // A manager that has registered (its first frame has run).
    SoundManager* StartManager(const std::function<void(SoundManager&)>& setup = {}) {
        SoundManager* m = AddManager(setup);
        host->Step();
        return m;
    }

    NullAudioDevice& device() const { return *host->GetSystem<AudioSystem>()->nullDevice(); }
    std::vector<Play> Plays(std::string_view clip) const { return device().PlaysOf(clip); }
    int Sounding(std::string_view clip) const { return device().SoundingCount(clip); }
    static SoundController& Sound() { return SoundController::Shared(); }

    std::unique_ptr<HeadlessHost> host;
    std::shared_ptr<AudioMixer> mixer;
};

}  // namespace grove::test
