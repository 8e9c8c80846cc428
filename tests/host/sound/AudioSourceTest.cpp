// Audio sources through the headless host: clocks in game time, loop, restart, mute and volume,
// mixer groups, playing by itself, hiding, destroying, following the object, and cloning, as the
// null device sees them.
#include <gtest/gtest.h>

#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Time.h"
#include "host/scene/Scene.h"
#include "host/sound/AudioMixer.h"
#include "host/sound/AudioSource.h"
#include "host/sound/AudioSystem.h"
#include "host/sound/NullAudioDevice.h"

namespace grove {
namespace {

// Tests sources in a fresh host each: the fixture builds the host, Speaker adds an object with a
// source and an in-memory clip, and the test moves game time itself with Step or RunFor. Results
// are read from two sides, the source's own isPlaying and time, and the null device's voices and
// record of starts. Changes made to a sounding source are read back from the device only after a
// Step. Clips hold 1000 samples a second, so 0.5 s is 500 samples.
AssetRef<AudioClip> Clip(double seconds, const std::string& name = "test/beep.wav") {
    auto clip = std::make_shared<AudioClip>(name, 1, 1000, std::vector<std::int16_t>(std::size_t(seconds * 1000), 1000));
    return AssetRef<AudioClip>(clip, name);
}

class AudioSourceTest : public ::testing::Test {
protected:
    HeadlessHost host;
    // Relies on the host having chosen the null device, which the first test checks.
    NullAudioDevice& device() { return *host.GetSystem<AudioSystem>()->nullDevice(); }

    // A source on a new object, set up but not playing.
    AudioSource* Speaker(double seconds = 0.5, const char* name = "Speaker") {
        SceneObject* o = host.scene().CreateObject(name);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = Clip(seconds);
        return s;
    }
};

TEST_F(AudioSourceTest, HeadlessHostPlaysThroughTheNullDevice) {
    auto* audio = host.GetSystem<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(audio->nullDevice(), nullptr);
}

TEST_F(AudioSourceTest, ClipWithoutLoopStopsAfterItsLengthInGameTime) {
    AudioSource* s = Speaker(0.5);
    // Moves the clock before Play, so the times below must count from the start of the play and
    // not from the start of the host.
    host.Step();
    s->Play();
    const double start = Time::time();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(device().SoundingCount(), 1);
    double lastPlaying = start;
    // The 2 s limit ends the loop even if the source never stops.
    while (s->isPlaying() && Time::time() - start < 2) {
        lastPlaying = Time::time();
        EXPECT_NEAR(s->time(), lastPlaying - start, 1e-5);
        host.Step();
    }
    EXPECT_FALSE(s->isPlaying());
    // Together these pin the stop to one frame: the last playing frame lies before 0.5 s, and the
    // first silent one at or after it by less than one step. The 1e-6 allows for rounding in the
    // summed time.
    EXPECT_LT(lastPlaying - start, 0.5);
    EXPECT_GE(Time::time() - start, 0.5 - 1e-6);
    EXPECT_LT(Time::time() - start, 0.5 + host.delta());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(device().SoundingCount(), 0);
    EXPECT_EQ(device().plays().size(), 1u);

    // Coarse frames: the clock is game time, not frames.
    host.SetDelta(0.3f);
    // With steps of 0.3 s the source is at 0.3 after one step and still plays; the second step
    // reaches 0.6, past the 0.5 s length.
    s->Play();
    host.Step();
    EXPECT_TRUE(s->isPlaying());
    host.Step();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndSwitchingItOffFinishesThePass) {
    AudioSource* s = Speaker(0.5);
    s->loop = true;
    s->Play();
    const double start = Time::time();
    host.RunFor(2.1);
    EXPECT_TRUE(s->isPlaying());
    // Four passes take 2.0 s, so this is about 0.1. It is computed from the clock because RunFor
    // may not land on exactly 2.1.
    const double into = std::fmod(Time::time() - start, 0.5);
    EXPECT_NEAR(s->time(), into, 1e-4);
    EXPECT_EQ(device().SoundingCount(), 1);

    s->loop = false;
    EXPECT_TRUE(s->isPlaying()) << "switching loop off lets the current pass finish";
    // With into at 0.1 this runs 0.35 s, to 0.05 s before the end of the pass; the 0.1 s run after
    // it crosses that end.
    host.RunFor(0.5 - into - 0.05);
    EXPECT_TRUE(s->isPlaying());
    host.RunFor(0.1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(device().SoundingCount(), 0);
    EXPECT_EQ(device().plays().size(), 1u) << "a loop is one play";
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheSameVoiceFromTheBeginning) {
    AudioSource* s = Speaker(0.5);
    s->Play();
    host.RunFor(0.3);
    s->Play();
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(device().VoiceCount(), 1u);
    EXPECT_EQ(device().SoundingCount(), 1) << "the first play was cut off, not overlapped";
    ASSERT_EQ(device().plays().size(), 2u);
    // Now 0.75 s after the first play, which would have ended at 0.5, but only 0.45 s after the
    // second. The next 0.1 s passes the second one's end.
    host.RunFor(0.45);
    EXPECT_TRUE(s->isPlaying()) << "the length counts from the second play";
    host.RunFor(0.1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, VolumeMuteAndGroupsAreRecordedAndChangeInPlace) {
    auto mixer = AudioMixer::Create("Test");
    mixer->master().SetVolume(0.8f);
    auto music = mixer->AddGroup("Music", nullptr, 0.5f);
    // The expected gain is the volume limited to 1, times group and master volume when a group is
    // set, and 0 when muted. The grouped case gives 0.5 * 0.5 * 0.8 = 0.2; without a group the
    // master's 0.8 does not apply, so 0.7 stays 0.7.
    struct Case {
        float volume;
        bool mute;
        bool inGroup;
        float gain;
    } cases[] = {
        {0.7f, false, false, 0.7f}, {0.7f, true, false, 0.0f}, {0.5f, false, true, 0.2f},
        {1.5f, false, false, 1.0f},  // volume is 0..1
    };
    for (const Case& c : cases) {
        AudioSource* s = Speaker();
        s->volume = c.volume;
        s->mute = c.mute;
        if (c.inGroup) s->outputAudioMixerGroup = AssetRef<AudioMixerGroup>(music, "test#Music");
        // The device is shared by all the cases, so clearing makes plays()[0] the start of this
        // one.
        device().ClearPlays();
        s->Play();
        ASSERT_EQ(device().plays().size(), 1u);
        const auto& p = device().plays()[0];
        EXPECT_EQ(p.clip, "test/beep.wav");
        EXPECT_EQ(p.owner, "Speaker");
        // The record keeps the volume as it was set, 1.5 in the last case, while gain holds the
        // limited result.
        EXPECT_FLOAT_EQ(p.volume, c.volume);
        EXPECT_EQ(p.mute, c.mute);
        EXPECT_FLOAT_EQ(p.gain, c.gain);
        EXPECT_EQ(p.group, c.inGroup ? "Music" : "");
        EXPECT_DOUBLE_EQ(p.time, Time::time());
        s->Stop();
    }

    // Unmuting and group changes reach the voice that is sounding; nothing restarts.
    AudioSource* s = Speaker();
    s->mute = true;
    s->volume = 0.5f;
    s->outputAudioMixerGroup = AssetRef<AudioMixerGroup>(music, "test#Music");
    device().ClearPlays();
    s->Play();
    ASSERT_EQ(device().plays().size(), 1u);
    // The record describes the moment of the start; the id leads to the voice's current state,
    // which is what changes below.
    const VoiceId voice = device().plays()[0].voice;
    host.RunFor(0.2);
    s->mute = false;
    host.Step();
    EXPECT_FLOAT_EQ(device().FindVoice(voice)->state.gain, 0.2f);
    music->SetVolume(1.0f);
    host.Step();
    // Group volume 1.0 replaces 0.5, so the gain is 0.5 * 1.0 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(device().FindVoice(voice)->state.gain, 0.4f);
    mixer->master().SetVolume(0.0f);
    host.Step();
    EXPECT_FLOAT_EQ(device().FindVoice(voice)->state.gain, 0.0f);
    EXPECT_GT(s->time(), 0.2f) << "kept its place";
    // A voice at gain 0 still counts as sounding: it is silent but keeps running.
    EXPECT_TRUE(device().FindVoice(voice)->Sounding());
    EXPECT_EQ(device().plays().size(), 1u) << "changes in place start nothing";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEachShowAndHidingStops) {
    for (bool awake : {true, false}) {
        SCOPED_TRACE(awake);
        // The object is built outside the scene so that clip and playOnAwake are set before Adopt,
        // which starts the source at once, without a step.
        auto o = std::make_unique<SceneObject>("Awake");
        auto* s = o->AddComponent<AudioSource>();
        s->clip = Clip(1.0);
        s->playOnAwake = awake;
        SceneObject* placed = host.scene().Adopt(std::move(o));
        EXPECT_EQ(s->isPlaying(), awake);
        host.RunFor(0.5);
        placed->SetActive(false);
        EXPECT_FALSE(s->isPlaying());
        // This request is dropped, not kept for later: with playOnAwake off, the source is still
        // silent after it is shown again.
        s->Play();
        EXPECT_FALSE(s->isPlaying()) << "a hidden source cannot play";
        EXPECT_EQ(device().SoundingCount(), 0);
        placed->SetActive(true);
        EXPECT_EQ(s->isPlaying(), awake);
        // Hidden half a second into the clip, the source starts over when shown and does not
        // resume.
        EXPECT_EQ(s->time(), 0.0f);
        host.scene().Destroy(placed);
        host.Step();
    }
    EXPECT_EQ(device().VoiceCount(), 0u);
    EXPECT_EQ(host.GetSystem<AudioSystem>()->SourceCount(), 0u);
}

TEST_F(AudioSourceTest, MissingClipPlaysNothing) {
    AudioSource* s = Speaker();
    // An empty clip reference makes Play do nothing, and the device records no start.
    s->clip = {};
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device().plays().empty());
}

TEST_F(AudioSourceTest, DestroyingASourceReleasesItsVoice) {
    AudioSource* s = Speaker(5.0);
    s->Play();
    ASSERT_EQ(device().VoiceCount(), 1u);
    // Destroys only the component, not its object. The 5 s clip is far from its end, so the voice
    // cannot have gone because the clip ran out.
    host.scene().Destroy(s);
    host.Step();
    EXPECT_EQ(device().VoiceCount(), 0u);
    EXPECT_EQ(device().SoundingCount(), 0);
    EXPECT_EQ(host.GetSystem<AudioSystem>()->SourceCount(), 0u);
}

TEST_F(AudioSourceTest, SpatialSourceFollowsItsObject) {
    AudioSource* s = Speaker(5.0);
    s->spatialBlend = 1;
    s->transform().SetPosition({1, 2, 3});
    s->Play();
    ASSERT_EQ(device().plays().size(), 1u);
    EXPECT_EQ(device().plays()[0].position, Vec3(1, 2, 3));
    // The position at Play is recorded at once; a later move is looked for on the voice after the
    // next step.
    s->transform().SetPosition({4, 5, 6});
    host.Step();
    const auto* voice = device().FindVoice(device().plays()[0].voice);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->state.spatial);
    EXPECT_EQ(voice->state.position, Vec3(4, 5, 6));
}

TEST_F(AudioSourceTest, CloneOfAPlayingSourceStartsSilent) {
    AudioSource* s = Speaker(5.0);
    // With playOnAwake off, a playing copy could only mean that the playing state was cloned too.
    s->playOnAwake = false;
    s->Play();
    host.Step();
    SceneObject* copy = host.scene().Instantiate(s->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(c->clip.get(), s->clip.get());
    host.Step();
    EXPECT_TRUE(s->isPlaying());
    // The one voice is the original's; the silent copy holds none.
    EXPECT_EQ(device().VoiceCount(), 1u);
}

}  // namespace
}  // namespace grove
