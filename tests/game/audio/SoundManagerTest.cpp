// The sound manager through the headless host and the null device: music, click, one-shot
// effects, the window's music dip, impact cool-downs per category, and lists that do not match.
#include <gtest/gtest.h>

#include "game/audio/SoundFixture.h"
#include "host/runtime/Log.h"
#include "host/runtime/Random.h"
#include "host/runtime/Time.h"
#include "persistence/SPlayerPrefs.h"
#include "support/JsonFixture.h"

namespace grove {
namespace {

// Drives the sound manager through the controller's requests and judges it by what reached the
// device. A test starts a manager, changing fields in a lambda where its case needs other values,
// makes requests through Sound(), moves game time with the host, then reads the recorded plays,
// the state of the voices and the number of sources on the manager's object. Game time moves with
// the host's steps, so requests made between two steps fall into the same frame. A preference that
// has to hold from the start is written before Relaunch and StartManager.
class SoundManagerTest : public test::SoundFixture {
protected:
    // Frames until game time reaches `t` (seconds of game time since the host started).
    void RunUntilTime(double t) {
        while (Time::time() < t - 1e-7) host->Step();
    }
    // Counts the sources on the manager's own object. Two are there at rest, one for music and one
    // for clicks, so anything above 2 is a one-shot effect that has not been freed yet.
    std::size_t SourceCount(SoundManager* m) { return m->gameObject().GetComponents<AudioSource>().size(); }
};

TEST_F(SoundManagerTest, MusicLoopsFromBackDelayAfterTheFirstFrameAndPlayBackRestartsIt) {
    SoundManager* m = StartManager([](SoundManager& s) { s.BackDelay = 1.5f; });
    const double start = Time::time();
    // Stops 0.05 s short of the delay, then one frame past it, so the start is pinned from both
    // sides to within a frame.
    RunUntilTime(start + 1.5 - 0.05);
    EXPECT_TRUE(Plays("music").empty()) << "silent during BackDelay";
    RunUntilTime(start + 1.5 + host->delta());
    auto music = Plays("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_NEAR(music[0].time, start + 1.5, host->delta());
    EXPECT_TRUE(music[0].loop);
    EXPECT_EQ(music[0].group, "Music");
    EXPECT_FLOAT_EQ(music[0].volume, 0.8f);
    // Twice the length of the clip has passed by the check, so a source that played only once
    // would have stopped.
    host->RunFor(2 * kMusic);
    EXPECT_TRUE(m->BackSource()->isPlaying()) << "loops for as long as the manager lives";

    const double asked = Time::time();
    // Two requests in the same frame are not merged: each waits out its own BackDelay and then
    // restarts the music, which makes 1 + 2 = 3 plays in all.
    Sound().Back();
    Sound().Back();
    host->RunFor(1.4);
    EXPECT_EQ(Plays("music").size(), 1u) << "the old music plays on through the delay";
    host->RunFor(0.1 + host->delta());
    music = Plays("music");
    ASSERT_EQ(music.size(), 3u) << "each request restarts it once";
    EXPECT_NEAR(music[2].time, asked + 1.5, host->delta());
    EXPECT_EQ(music[1].voice, music[0].voice) << "the one music source, from its beginning";
    // The voice is unchanged, so only the position can tell a restart from music that simply went
    // on: after a restart it is at most a frame or so from zero.
    EXPECT_LT(m->BackSource()->time(), 2 * host->delta());
}

TEST_F(SoundManagerTest, MutedMusicUnmutesWhereItIs) {
    // The preference has to be stored before the relaunch, so that the manager started afterwards
    // comes up with sound off.
    SPlayerPrefs::SetInt("sound", 0);
    Relaunch();
    SoundManager* m = StartManager();
    // Long enough for the music to have started and moved well away from zero. Otherwise the
    // comparison with `before` could not tell a restart from playing on.
    host->RunFor(1.0 + 1.0);
    ASSERT_TRUE(m->BackSource()->isPlaying());
    ASSERT_EQ(Plays("music").size(), 1u);
    const VoiceId voice = Plays("music")[0].voice;
    // Muted music is still a playing voice with its play recorded; only its gain is zero. That is
    // what lets it come back in the middle of the clip.
    EXPECT_FLOAT_EQ(device().FindVoice(voice)->state.gain, 0.0f);
    const float before = m->BackSource()->time();
    // SetSound flips the setting: here it turns sound on, while the test of an effect sounding at
    // the switch uses the same call to turn it off.
    Sound().SetSound();
    host->Step();
    EXPECT_FALSE(device().FindVoice(voice)->state.mute);
    EXPECT_GT(device().FindVoice(voice)->state.gain, 0.0f);
    EXPECT_GT(m->BackSource()->time(), before) << "not restarted";
    EXPECT_EQ(Plays("music").size(), 1u);
}

TEST_F(SoundManagerTest, ClicksRestartOneSourceAndNeverOverlap) {
    SoundManager* m = StartManager();
    Sound().Click();
    // Half a clip later the first click is still sounding, so the second one has to cut it off.
    // One voice in both records and a single sounding click show that it did.
    host->RunFor(kClick / 2);
    Sound().Click();
    const auto clicks = Plays("click");
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].voice, clicks[1].voice);
    EXPECT_EQ(clicks[1].group, "Effects");
    EXPECT_FLOAT_EQ(clicks[1].volume, 0.9f);
    EXPECT_EQ(Sounding("click"), 1);
    host->Step();
    EXPECT_LT(m->ClickSource()->time(), 2 * host->delta()) << "the second click starts from its beginning";
    EXPECT_EQ(SourceCount(m), 2u) << "a click makes no source";
}

TEST_F(SoundManagerTest, EachOneShotHasItsOwnSourceFreedAfterItsClip) {
    SoundManager* m = StartManager();
    // Pointers to member functions let one loop put the same demands on every one-shot request.
    // The volumes differ by effect and are not checked here.
    const struct {
        void (SoundController::*request)();
        const char* clip;
    } effects[] = {{&SoundController::SeedOnGound, "seed"}, {&SoundController::GrowTree, "tree"},
                   {&SoundController::CollectLeaf, "leaf"},  {&SoundController::ShowWindowComplete, "window"},
                   {&SoundController::BlockStone, "stone"},  {&SoundController::BlockSand, "sand"},
                   {&SoundController::BlockWood, "wood"}};
    for (const auto& e : effects) {
        SCOPED_TRACE(e.clip);
        (Sound().*e.request)();
        (Sound().*e.request)();  // two seeds landing in one frame, two blocks at once
        // Distinct voices matter because a shared source would cut the first sound off when the
        // second began. With the two permanent sources the count is 2 + 2 = 4.
        const auto plays = Plays(e.clip);
        ASSERT_EQ(plays.size(), 2u);
        EXPECT_NE(plays[0].voice, plays[1].voice);
        EXPECT_EQ(plays[0].group, "Effects");
        EXPECT_FALSE(plays[0].loop);
        EXPECT_EQ(Sounding(e.clip), 2) << "they sound together";
        EXPECT_EQ(SourceCount(m), 4u);
        // Checks just before the end of the clip and again two frames after it, because a source
        // is freed on a step that follows the end. The count is back to 2 before the next row
        // starts.
        host->RunFor(kEffect - 0.05);
        EXPECT_EQ(SourceCount(m), 4u);
        host->RunFor(0.05 + 2 * host->delta());
        EXPECT_EQ(SourceCount(m), 2u) << "only the music and the click stay";
    }
}

TEST_F(SoundManagerTest, HidingTheManagerFreesItsEffectSources) {
    SoundManager* m = StartManager();
    Sound().SeedOnGound();
    Sound().BlockWood();
    // Hiding the object must take the sources of the sounding seed and wood effects with it.
    // Otherwise they would stay on the manager after it is shown again.
    m->gameObject().SetActive(false);
    Sound().GrowTree();  // asked for while hidden: nothing to play it on
    host->Step();
    EXPECT_EQ(SourceCount(m), 2u);
    m->gameObject().SetActive(true);
    // A whole second after showing, the tree sound is still absent: a request made while hidden is
    // dropped, not kept for later. The next request, made while shown, plays at once.
    host->RunFor(1.0);
    EXPECT_EQ(SourceCount(m), 2u);
    EXPECT_TRUE(Plays("tree").empty());
    Sound().GrowTree();
    EXPECT_EQ(Plays("tree").size(), 1u);
}

TEST_F(SoundManagerTest, MissingClipSkipsItsEffectButTheWindowStillDipsTheMusic) {
    SoundManager* m = StartManager([](SoundManager& s) {
        s.SeedOnGound = {};
        s.ShowWindowComplete = {};
    });
    host->RunFor(1.0);
    Sound().SeedOnGound();
    Sound().ShowWindowComplete();
    host->Step();
    EXPECT_EQ(SourceCount(m), 2u);
    // The limit is 0.2. Undipped music stands at 0.8, while the dip starts near 0.8 * 0.2 = 0.16,
    // so one step is enough to tell them apart.
    EXPECT_LT(m->BackSource()->volume, 0.8f * 0.25f);
}

TEST_F(SoundManagerTest, WindowDipFollowsTheCurveRestartsAndKeepsItsLastValue) {
    SoundManager* m = StartManager();
    host->RunFor(1.0);
    const VoiceId voice = Plays("music").at(0).voice;
    // Base volume times the fixture's curve, which rises from 0.2 to 0.6 over one second: 0.16 at
    // the opening, 0.32 after half a second. The formula holds only while the curve runs; after
    // that the checks below use the end value, 0.8 * 0.6 = 0.48.
    const auto expected = [](double t) { return 0.8f * (0.2f + 0.4f * float(t)); };
    EXPECT_FLOAT_EQ(m->BackSource()->volume, 0.8f);

    Sound().ShowWindowComplete();
    double opened = Time::time();
    host->Step();
    EXPECT_NEAR(m->BackSource()->volume, expected(host->delta()), 1e-4) << "first value at the first delta, not 0";
    host->RunFor(0.5);
    // One step and half a second have passed, so the expected value is taken from the clock and
    // not from a fixed 0.5.
    EXPECT_NEAR(m->BackSource()->volume, expected(Time::time() - opened), 1e-4);
    EXPECT_NEAR(device().FindVoice(voice)->state.volume, m->BackSource()->volume, 1e-6) << "heard, not just stored";

    Sound().ShowWindowComplete();  // opens again while the dip runs
    opened = Time::time();
    // The first dip had reached about 0.32 by now. Falling back to about 0.16 shows that the
    // second window starts the curve again and does not let the first one run on beside it.
    host->Step();
    EXPECT_NEAR(m->BackSource()->volume, expected(host->delta()), 1e-4) << "from its beginning";
    host->RunFor(1.2);
    EXPECT_NEAR(m->BackSource()->volume, 0.8f * 0.6f, 1e-5);
    host->RunFor(1.0);
    EXPECT_NEAR(m->BackSource()->volume, 0.8f * 0.6f, 1e-5) << "nothing puts BackVolume back";
    EXPECT_EQ(Plays("music").size(), 1u) << "the dip changes the volume in place";
}

TEST_F(SoundManagerTest, CurveWithoutKeysLeavesTheMusicAsItIs) {
    // An empty curve has no value to give. Reading it as zero would silence the music, so the dip
    // is left out while the window's own effect still plays.
    SoundManager* m = StartManager([](SoundManager& s) { s.BackFadeInOut = Curve(); });
    host->RunFor(1.0);
    Sound().ShowWindowComplete();
    host->RunFor(0.5);
    EXPECT_FLOAT_EQ(m->BackSource()->volume, 0.8f);
    EXPECT_EQ(Plays("window").size(), 1u);
}

TEST_F(SoundManagerTest, ImpactCoolDownIsPerCategoryAndSharedByItsBodies) {
    StartManager();
    const double start = Time::time();
    // The refused Player impact at 0.3 shows that the delay is longer than 0.3 s. The one at 0.55
    // comes only 0.25 s after it and is heard, so a refused impact does not extend the cool-down.
    const struct {
        double at;  // seconds after the first impact
        void (SoundController::*impact)(float);
        const char* clip;
        bool heard;
    } timeline[] = {
        {0.0, &SoundController::PhPlayer, "hit-player-0", true},
        {0.0, &SoundController::PhPlayer, "hit-player-0", false},  // another seed in the same frame
        {0.15, &SoundController::PhSand, "hit-sand-0", true},      // Player cooling does not block Sand
        {0.3, &SoundController::PhPlayer, "hit-player-0", false},
        {0.3, &SoundController::PhWood, "hit-wood-0", true},
        {0.4, &SoundController::PhSand, "hit-sand-0", false},
        {0.55, &SoundController::PhPlayer, "hit-player-0", true},
        {0.7, &SoundController::PhSand, "hit-sand-0", true},
    };
    for (const auto& e : timeline) {
        SCOPED_TRACE(std::string(e.clip) + " at " + std::to_string(e.at));
        RunUntilTime(start + e.at);
        // Clips come back in several rows, so a row is judged by how much the count grows and not
        // by its total.
        const std::size_t before = Plays(e.clip).size();
        (Sound().*e.impact)(0.5f);
        EXPECT_EQ(Plays(e.clip).size(), before + (e.heard ? 1 : 0));
    }
    EXPECT_FLOAT_EQ(Plays("hit-player-0").at(0).volume, 0.5f * 0.5f) << "base volume times the impact's factor";
    EXPECT_FLOAT_EQ(Plays("hit-wood-0").at(0).volume, 0.7f * 0.5f);
}

TEST_F(SoundManagerTest, ZeroDelayLetsEveryImpactOfItsCategoryPlay) {
    StartManager([](SoundManager& s) { s.DelayAfterPhSand = 0; });
    // Two impacts in each of three frames make 6 plays: a zero delay lets even impacts of the same
    // frame through, not just those of later frames.
    for (int frame = 0; frame < 3; ++frame) {
        Sound().PhSand(1);
        Sound().PhSand(1);
        host->Step();
    }
    EXPECT_EQ(Plays("hit-sand-0").size(), 6u);
    Sound().PhPlayer(1);
    Sound().PhPlayer(1);
    EXPECT_EQ(Plays("hit-player-0").size(), 1u) << "the other categories keep their delays";
}

TEST_F(SoundManagerTest, EffectSoundingWhenSoundGoesOffPlaysToItsEnd) {
    StartManager();
    Sound().SeedOnGound();
    // Leaves the seed clip partly played, so that the switch happens while it sounds. Waiting a
    // full kEffect afterwards carries it past its end.
    host->RunFor(0.1);
    Sound().SetSound();
    Sound().GrowTree();
    host->Step();
    const auto seed = Plays("seed").at(0);
    EXPECT_FALSE(seed.mute);
    EXPECT_FALSE(device().FindVoice(seed.voice)->state.mute) << "a sounding effect keeps what it had";
    EXPECT_EQ(Sounding("seed"), 1);
    EXPECT_TRUE(Plays("tree").at(0).mute) << "the next effect starts muted";
    host->RunFor(kEffect);
    EXPECT_EQ(Sounding("seed"), 0);
}

TEST_F(SoundManagerTest, WindowLeafPositionsOutsideTheListsPlayNothing) {
    // A leaf needs both a clip and a volume at its position, counted from 0. With 3 clips and 2
    // volumes, leaf 1 is heard and leaf 2 is not. Impact lists differ: a clip without its volume
    // there plays at base volume 1.
    struct Case {
        std::size_t clips, volumes;
        int number;
        bool heard;
    } cases[] = {{3, 3, 0, true}, {3, 3, 2, true}, {0, 0, 2, false}, {3, 3, 3, false},
                 {3, 3, -1, false}, {3, 2, 2, false}, {3, 2, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clips << " clips, " << c.volumes << " volumes, leaf " << c.number);
        Relaunch();
        StartManager([&](SoundManager& s) {
            s.WindowLeafs.resize(c.clips);
            s.WindowLeafsVolume.resize(c.volumes);
        });
        // The record is emptied so that the check can count plays of any clip, which also catches
        // a wrong clip being played.
        device().ClearPlays();
        Sound().WindowLeafs(c.number);
        const auto& plays = device().plays();
        ASSERT_EQ(plays.size(), c.heard ? 1u : 0u);
        if (c.heard) {
            EXPECT_EQ(plays[0].clip, "window-leaf-" + std::to_string(c.number));
            EXPECT_FLOAT_EQ(plays[0].volume, 0.3f + 0.1f * float(c.number));
        }
    }
}

TEST_F(SoundManagerTest, ImpactClipWithoutItsVolumePlaysAtFullBaseVolume) {
    // A fixed seed makes the picks the same on each run, so the lower limit on plays per clip
    // cannot fail by chance.
    Random::InitState(7);
    StartManager([](SoundManager& s) {
        s.PhSand = {Clip("hit-sand-0", kImpact), Clip("hit-sand-1", kImpact), Clip("hit-sand-2", kImpact)};
        s.PhSandVolume = {0.6f};
        s.DelayAfterPhSand = 0;
    });
    // All 60 impacts fall in one frame, which works only because the cool-down is zero.
    for (int i = 0; i < 60; ++i) Sound().PhSand(0.5f);
    // Position 0 has a volume, giving 0.6 * 0.5 = 0.3. Positions 1 and 2 have none and fall back
    // to 1, giving 1 * 0.5 = 0.5.
    const std::pair<const char*, float> expected[] = {{"hit-sand-0", 0.3f}, {"hit-sand-1", 0.5f}, {"hit-sand-2", 0.5f}};
    std::size_t total = 0;
    for (const auto& [clip, volume] : expected) {
        const auto plays = Plays(clip);
        EXPECT_GT(plays.size(), 5u) << clip << " is picked too";
        for (const auto& p : plays) EXPECT_FLOAT_EQ(p.volume, volume) << clip;
        total += plays.size();
    }
    // The sum shows that no impact was lost on a clip without a volume.
    EXPECT_EQ(total, 60u);
}

TEST_F(SoundManagerTest, ShortVolumeListsAndMissingKeysAreReportedWhenTheSceneLoads) {
    // The capture has to start before the scene is placed, since the reports are made during
    // loading.
    Log::StartCapture();
    test::PlaceFromJson(host->scene(), R"({ "name": "Main", "children": [ { "name": "Sound", "components": [
        { "type": "SoundManager",
          "mixerMusic": "sounds/Main.mixer.json#Music", "mixerEffects": "sounds/Main.mixer.json#Effects",
          "Back": "sounds/music_loop.ogg", "BackFadeInOut": [],
          "WindowLeafs": ["sounds/window_leaf_1.wav", "sounds/window_leaf_2.wav", "sounds/window_leaf_3.wav"],
          "WindowLeafsVolume": [1, 1],
          "PhSand": ["sounds/impact_sand_1.wav", "sounds/impact_sand_2.wav", "sounds/impact_sand_3.wav"],
          "PhSandVolume": [0.5] } ] } ] })");
    const auto lines = Log::StopCapture();
    std::vector<std::string> audio;
    for (const auto& l : lines)
        if (l.subsystem == "AUDIO" && l.level == Log::Level::Error) audio.push_back(l.text);
    ASSERT_EQ(audio.size(), 3u) << testing::PrintToString(audio);
    // Positions in the reports count from 0, so with 2 volumes for 3 clips the first clip affected
    // is at position 2. The two messages state different results because the lists treat a missing
    // volume differently.
    EXPECT_EQ(audio[0], "Main/Sound: SoundManager.WindowLeafsVolume holds 2 of the 3 volumes WindowLeafs needs; "
                        "WindowLeafs clips from position 2 on play nothing");
    EXPECT_EQ(audio[1], "Main/Sound: SoundManager.PhSandVolume holds 1 of the 3 volumes PhSand needs; "
                        "PhSand clips from position 1 on play at base volume 1");
    EXPECT_NE(audio[2].find("Main/Sound: SoundManager.BackFadeInOut has no keys"), std::string::npos);
}

TEST_F(SoundManagerTest, GameSoundsWithMatchingListsLoadWithoutAWord) {
    Log::StartCapture();
    // PhPlayerVolume holds three values for two clips: volumes beyond the last clip are accepted
    // without a report, and only a shortage is named.
    SceneObject* root = test::PlaceFromJson(host->scene(), R"({ "name": "Sound", "components": [
        { "type": "SoundManager", "Click": "sounds/click.wav", "BackFadeInOut": {"linear": [0, 0.3, 1.5, 1]},
          "PhPlayer": ["sounds/impact_seed_1.wav", "sounds/impact_seed_2.wav"], "PhPlayerVolume": [0.8, 0.9, 1] } ] })");
    const auto lines = Log::StopCapture();
    ASSERT_NE(root, nullptr);
    for (const auto& l : lines) EXPECT_NE(l.subsystem, "AUDIO") << l.text;
    host->Step();
    Sound().Click();
    Sound().PhPlayer(1);
    EXPECT_EQ(Plays("sounds/click.wav").size(), 1u);
    // Either impact clip may be picked, so the total is checked: one click and one impact.
    EXPECT_EQ(device().plays().size(), 2u);
}

}  // namespace
}  // namespace grove
