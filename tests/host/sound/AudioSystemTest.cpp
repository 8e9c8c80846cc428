// Choosing the device: the null device takes over by itself when no sound device opens (and says
// so), the null choice never touches OpenAL, and, where OpenAL's loopback device works, a playing
// source really sounds while a muted one is silent.
#include <gtest/gtest.h>

#include <AL/alc.h>

#include <cmath>
#include <cstdlib>

#include "host/data/Paths.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Log.h"
#include "host/sound/AudioSource.h"
#include "host/sound/AudioSystem.h"
#include "host/sound/NullAudioDevice.h"
#include "host/sound/OpenAlAudioDevice.h"

namespace grove {
namespace {

bool Logged(const std::vector<Log::Line>& lines, Log::Level level, std::string_view text) {
    for (const auto& l : lines)
        if (l.level == level && l.subsystem == "AUDIO" && l.text.find(text) != std::string::npos) return true;
    return false;
}

TEST(AudioSystem, NullDeviceTakesOverWhenNoDeviceOpens) {
    int attempts = 0;
    AudioSystem::DeviceOpener none = [&](std::string* why) -> std::unique_ptr<AudioDevice> {
        ++attempts;
        *why = "no OpenAL output device could be opened";
        return nullptr;
    };
    struct Case {
        AudioBackend want;
        int attempts;
        Log::Level level;
    } cases[] = {{AudioBackend::Auto, 1, Log::Level::Info}, {AudioBackend::OpenAL, 1, Log::Level::Error}};
    for (const Case& c : cases) {
        attempts = 0;
        Log::StartCapture();
        auto audio = AudioSystem::Create(c.want, none);
        auto lines = Log::StopCapture();
        EXPECT_EQ(attempts, c.attempts);
        ASSERT_NE(audio->nullDevice(), nullptr);
        EXPECT_TRUE(Logged(lines, c.level, "runs silently on the null device"));
    }
    attempts = 0;
    Log::StartCapture();
    auto quiet = AudioSystem::Create(AudioBackend::Null, none);
    EXPECT_TRUE(Log::StopCapture().empty());
    EXPECT_EQ(attempts, 0);
    EXPECT_NE(quiet->nullDevice(), nullptr);
}

TEST(AudioSystem, WithoutASoundCardTheRealOpenerFallsBackToNull) {
    unsetenv("ALSOFT_DRIVERS");
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    // OpenAL reads its drivers once per process: if a device opens now (a real card, or a driver
    // list read before this test), this machine cannot show the fallback.
    if (ALCdevice* probe = alcOpenDevice(nullptr)) {
        alcCloseDevice(probe);
        GTEST_SKIP() << "an OpenAL device opens here";
    }
    HeadlessHost host(1.0f / 60.0f, AudioBackend::Auto);
    auto* audio = host.GetSystem<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    NullAudioDevice* null = audio->nullDevice();
    ASSERT_NE(null, nullptr);
    auto* s = host.scene().CreateObject("Music")->AddComponent<AudioSource>();
    s->clip = AssetRef<AudioClip>(std::make_shared<AudioClip>("test/tone", 1, 1000, std::vector<std::int16_t>(500)), "test/tone");
    s->Play();
    host.RunFor(0.25);
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(null->plays().size(), 1u);
    EXPECT_EQ(null->plays()[0].clip, "test/tone");
}

// A second of a 440 Hz sine at 22050 Hz.
std::shared_ptr<AudioClip> Tone() {
    std::vector<std::int16_t> s(22050);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::int16_t(16000 * std::sin(2 * 3.14159265 * 440 * double(i) / 22050));
    return std::make_shared<AudioClip>("test/tone", 1, 22050, std::move(s));
}

double Rms(OpenAlAudioDevice& dev) {
    std::vector<float> settle(2400), out(4800);
    dev.Render(settle);  // gain changes are ramped in over a few milliseconds
    dev.Render(out);
    double sum = 0;
    for (float f : out) sum += double(f) * f;
    return std::sqrt(sum / double(out.size()));
}

TEST(AudioSystem, LoopbackRendersAPlayingSourceAndSilenceWhenMuted) {
    HeadlessHost host(1.0f / 60.0f, AudioBackend::Loopback);
    auto* dev = dynamic_cast<OpenAlAudioDevice*>(&host.GetSystem<AudioSystem>()->device());
    if (!dev) GTEST_SKIP() << "no OpenAL loopback device here";
    auto* s = host.scene().CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = AssetRef<AudioClip>(Tone(), "test/tone");
    s->loop = true;
    EXPECT_LT(Rms(*dev), 1e-6) << "nothing plays yet";
    s->Play();
    const double loud = Rms(*dev);
    EXPECT_GT(loud, 0.1);  // a 0.49 peak sine has an rms of 0.35 before panning
    s->volume = 0.5f;
    host.Step();
    EXPECT_NEAR(Rms(*dev), loud / 2, loud * 0.05);
    s->mute = true;
    host.Step();
    EXPECT_LT(Rms(*dev), 1e-4);
    s->mute = false;
    host.Step();
    EXPECT_GT(Rms(*dev), 0.05) << "unmuted in place";
    s->Stop();
    host.Step();
    EXPECT_LT(Rms(*dev), 1e-4);
}

// Rms of each 50 ms of `seconds` of the loopback mix at 48 kHz, rendered a frame (1/60 s) at a
// time with the device's end of frame between, as the game runs it.
std::vector<double> RmsPer50ms(OpenAlAudioDevice& dev, double seconds) {
    std::vector<float> mix;
    std::vector<float> frame(800);
    for (int i = 0; i < int(seconds * 60); ++i) {
        dev.Render(frame);
        mix.insert(mix.end(), frame.begin(), frame.end());
        dev.EndFrame();
    }
    std::vector<double> out;
    for (std::size_t at = 0; at + 2400 <= mix.size(); at += 2400) {
        double sum = 0;
        for (std::size_t i = at; i < at + 2400; ++i) sum += double(mix[i]) * mix[i];
        out.push_back(std::sqrt(sum / 2400));
    }
    return out;
}

TEST(AudioSystem, LoopbackStreamsTheMusicThroughItsLoopSeamAndStopsAtTheEndWithoutLoop) {
    HeadlessHost host(1.0f / 60.0f, AudioBackend::Loopback);
    auto* dev = dynamic_cast<OpenAlAudioDevice*>(&host.GetSystem<AudioSystem>()->device());
    if (!dev) GTEST_SKIP() << "no OpenAL loopback device here";
    std::string error;
    auto music = AudioClip::Load(Paths::AssetRoot() / "sounds/music_loop.ogg", error);
    ASSERT_TRUE(music) << error;
    ASSERT_TRUE(music->streamed());
    const VoiceId voice = dev->CreateVoice();
    VoiceState looped;
    looped.loop = true;
    // A second before the end: the queue runs past the end, and the decoder goes on from the start.
    dev->Play(voice, music, music->length() - 1.0f, looped, "Music");
    const std::vector<double> seam = RmsPer50ms(*dev, 3.0);
    for (std::size_t i = 1; i < seam.size(); ++i) EXPECT_GT(seam[i], 0.002) << "silent at " << 0.05 * double(i) << " s";

    VoiceState once;
    dev->Play(voice, music, music->length() - 0.5f, once, "Music");
    const std::vector<double> end = RmsPer50ms(*dev, 1.5);
    EXPECT_GT(end[2], 0.002) << "the last half second sounds";
    for (std::size_t i = 12; i < end.size(); ++i) EXPECT_LT(end[i], 1e-4) << "sounding at " << 0.05 * double(i) << " s";
    dev->DestroyVoice(voice);
}

}  // namespace
}  // namespace grove
