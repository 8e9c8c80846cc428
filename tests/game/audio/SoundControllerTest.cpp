// The sound setting through the headless host: what the stored value means at start, what a
// toggle stores and mutes, requests with no live manager, and the advert mute.
#include <gtest/gtest.h>

#include <optional>

#include "game/audio/SoundFixture.h"
#include "persistence/SPlayerPrefs.h"

namespace grove {
namespace {

class SoundControllerTest : public test::SoundFixture {
protected:
    void Store(std::optional<std::string> text) {
        // Stored as text so that a value which is no number, such as "on", can be tried too.
        if (text) SPlayerPrefs::SetString("sound", *text);
        else SPlayerPrefs::DeleteKey("sound");
    }
    bool MusicAndClickMuted(SoundManager* m) {
        EXPECT_EQ(m->BackSource()->mute, m->ClickSource()->mute) << "music and click are muted together";
        return m->BackSource()->mute;
    }
};

TEST_F(SoundControllerTest, StoredValueDecidesTheSettingAtStart) {
    // Text that is not a number counts as on, just like a missing value, while numbers other than
    // 1 count as off.
    struct Case {
        std::optional<std::string> stored;
        bool on;
    } cases[] = {{std::nullopt, true}, {"1", true}, {"0", false}, {"2", false}, {"-1", false}, {"on", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(absent)"));
        Store(c.stored);
        Relaunch();
        EXPECT_EQ(Sound().GetSoundEnable(), c.on);
        SoundManager* m = StartManager();
        EXPECT_EQ(MusicAndClickMuted(m), !c.on) << "the sources are made muted, not muted later";
        host->RunFor(1.0);
        const auto music = Plays("music");
        // One second is well within the 4 s clip, so a single start is expected. With sound off
        // the music runs muted instead of not starting.
        ASSERT_EQ(music.size(), 1u) << "the music starts whatever the setting";
        EXPECT_EQ(music[0].mute, !c.on);
    }
}

TEST_F(SoundControllerTest, StoreIsReadOnceAtCreation) {
    Store("0");
    // The first use of the controller after the store was set, so this is where it takes in the 0.
    EXPECT_FALSE(Sound().GetSoundEnable());
    Store("1");
    EXPECT_FALSE(Sound().GetSoundEnable()) << "afterwards the value in memory is the truth";
}

TEST_F(SoundControllerTest, ToggleStoresAndMutesMusicAndClick) {
    Store("2");
    Relaunch();
    SoundManager* m = StartManager();
    Sound().SetSound();
    EXPECT_TRUE(Sound().GetSoundEnable()) << "any value other than 1 is off, so the first toggle is on";
    EXPECT_EQ(SPlayerPrefs::GetInt("sound", -1), 1);
    EXPECT_FALSE(MusicAndClickMuted(m));
    Sound().SetSound();
    EXPECT_FALSE(Sound().GetSoundEnable());
    EXPECT_EQ(SPlayerPrefs::GetInt("sound", -1), 0);
    EXPECT_TRUE(MusicAndClickMuted(m));
    // The new controller has nothing in memory and must get the off setting from the stored 0.
    Relaunch();
    EXPECT_FALSE(Sound().GetSoundEnable()) << "the setting survives a restart";
}

TEST_F(SoundControllerTest, RequestsWithoutALiveManagerAreDropped) {
    // Gets the shared controller anew at each call, so one list of requests serves each stage of
    // the manager's life below.
    const auto everyRequest = [] {
        SoundController& s = SoundController::Shared();
        s.Click();
        s.Back();
        s.SeedOnGound();
        s.GrowTree();
        s.CollectLeaf();
        s.WindowLeafs(0);
        s.ShowWindowComplete();
        s.BlockStone();
        s.BlockSand();
        s.BlockWood();
        s.PhPlayer(1);
        s.PhSand(1);
        s.PhWood(1);
        s.SetSoundAds(true);
        s.SetSoundAds(false);
    };
    everyRequest();  // no manager at all
    SoundManager* m = AddManager();
    everyRequest();  // placed, but its first frame (where it registers) has not run
    host->Step();
    EXPECT_TRUE(device().plays().empty()) << "sounds asked for before registration are lost, not queued";

    Sound().SeedOnGound();
    EXPECT_EQ(Plays("seed").size(), 1u) << "registered now";

    // Drops the seed just recorded, so the final check for an empty list covers the stages after
    // destruction.
    device().ClearPlays();
    host->scene().Destroy(&m->gameObject());
    everyRequest();  // marked for destruction: already absent
    host->Step();
    everyRequest();  // gone
    // Two seconds give a sound started late, or queued by mistake, time to show up in the records.
    host->RunFor(2.0);
    EXPECT_TRUE(device().plays().empty());

    // Nothing was stored, so the setting began as on and the first toggle switches it off.
    Sound().SetSound();
    EXPECT_FALSE(Sound().GetSoundEnable()) << "the setting still flips with no manager";
    EXPECT_EQ(SPlayerPrefs::GetInt("sound", -1), 0);
}

TEST_F(SoundControllerTest, LaterManagerReplacesTheEarlierOne) {
    SoundManager* first = StartManager();
    // Differs from the first manager in its seed clip alone, so the clip's name tells which
    // manager answered. The first is still in the scene, but the one registered last gets the
    // requests.
    SoundManager* second = StartManager([](SoundManager& m) { m.SeedOnGound = Clip("seed-2", kEffect); });
    Sound().SeedOnGound();
    EXPECT_TRUE(Plays("seed").empty());
    ASSERT_EQ(Plays("seed-2").size(), 1u);
    EXPECT_NE(first, second);
}

TEST_F(SoundControllerTest, AdvertMuteLeavesTheSettingAndPutsItBack) {
    // The off case matters most at the end of an advert: simply unmuting would switch on sound
    // that the player had turned off.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        Store(on ? "1" : "0");
        Relaunch();
        SoundManager* m = StartManager();
        Sound().SetSoundAds(false);  // with no advert before it: re-applies the setting
        EXPECT_EQ(MusicAndClickMuted(m), !on);
        Sound().SetSoundAds(true);
        // Both sources are muted during the advert whatever the setting, and the frame that
        // follows runs in that state before the mute is lifted.
        EXPECT_TRUE(MusicAndClickMuted(m));
        host->Step();
        Sound().SetSoundAds(false);
        EXPECT_EQ(MusicAndClickMuted(m), !on) << "the player's choice comes back";
        EXPECT_EQ(Sound().GetSoundEnable(), on);
        EXPECT_EQ(SPlayerPrefs::GetInt("sound", -1), on ? 1 : 0) << "an advert never writes the setting";
    }
}

}  // namespace
}  // namespace grove
