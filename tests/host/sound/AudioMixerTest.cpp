// Mixer files: groups chain their volumes to the master, data names a group as "file#Group", and
// a bad file is refused with the place and the reason.
#include <gtest/gtest.h>

#include "host/data/Assets.h"
#include "host/sound/AudioMixer.h"

namespace grove {
namespace {

// Parses mixer files and checks the groups they yield, from JSON text given in the test and from a
// shipped file reached through the asset cache. A group's effective volume is its own multiplied
// by those of its parents up to the master, which is the first group listed. Groups and their
// mixer share one lifetime, so a group may be held after the mixer's own pointer is gone.
TEST(AudioMixer, GroupsChainTheirVolumesToTheMaster) {
    std::string error;
    auto mixer = AudioMixer::Parse(R"({ "groups": [ { "name": "Master", "volume": 0.5 },
        { "name": "Effects", "volume": 0.8 }, { "name": "Clicks", "parent": "Effects", "volume": 0.5 } ] })",
                                   "test.mixer.json", error);
    ASSERT_TRUE(mixer) << error;
    auto clicks = mixer->FindGroup("Clicks");
    ASSERT_TRUE(clicks);
    EXPECT_EQ(clicks->parent()->name(), "Effects");
    // "Effects" names no parent, so it hangs directly under the master.
    EXPECT_EQ(clicks->parent()->parent(), &mixer->master());
    // 0.5 for Clicks, 0.8 for Effects and 0.5 for the master multiply to 0.2. With the master
    // raised to 1 the same chain gives 0.4, so the product follows later changes and is not fixed
    // at parsing.
    EXPECT_FLOAT_EQ(clicks->EffectiveVolume(), 0.2f);
    mixer->master().SetVolume(1.0f);
    EXPECT_FLOAT_EQ(clicks->EffectiveVolume(), 0.4f);
    EXPECT_FALSE(mixer->FindGroup("Music"));
    // A group handed out keeps its mixer alive.
    std::weak_ptr<AudioMixer> weak = mixer;
    // From here `clicks` alone keeps the mixer alive, and its volume still needs the parents
    // inside it. Once it is released too, the mixer must go, which rules out an ownership cycle.
    mixer.reset();
    EXPECT_FALSE(weak.expired());
    EXPECT_FLOAT_EQ(clicks->EffectiveVolume(), 0.4f);
    clicks.reset();
    EXPECT_TRUE(weak.expired());
}

TEST(AudioMixer, BadFilesAreRefusedWithThePlace) {
    // `says` is a part of the expected message. Places count from 0, so "/groups/1" is the second
    // group. A parent has to be listed before its child, which also makes a circle of parents
    // impossible.
    struct Case {
        const char* json;
        const char* says;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"({ "groups": [] })", "non-empty \"groups\""},
        {R"([1, 2])", "non-empty \"groups\""},
        {R"({ "groups": [ { "volume": 1 } ] })", "/groups/0: a group needs a \"name\""},
        {R"({ "groups": [ { "name": "M" }, { "name": "A", "volume": -1 } ] })", "/groups/1: \"volume\" must be a number of 0 or more, got -1"},
        {R"({ "groups": [ { "name": "M" }, { "name": "A", "volume": "loud" } ] })", "got \"loud\""},
        {R"({ "groups": [ { "name": "M" }, { "name": "M" } ] })", "named twice"},
        {R"({ "groups": [ { "name": "M" }, { "name": "A", "parent": "B" }, { "name": "B" } ] })", "/groups/1: parent \"B\" is not a group listed before it"},
        {R"({ "groups": [ { "name": "M", "parent": "X" } ] })", "first group is the master"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(AudioMixer::Parse(c.json, "bad.mixer.json", error));
        EXPECT_EQ(error.rfind("bad.mixer.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(AudioMixer, DataNamesAGroupByFileAndName) {
    // The cache is shared between tests, so it is emptied before the lookups and again after them.
    AssetCache::Clear();
    std::string error;
    auto music = AssetCache::Get<AudioMixerGroup>("sounds/Main.mixer.json#Music", error);
    auto effects = AssetCache::Get<AudioMixerGroup>("sounds/Main.mixer.json#Effects", error);
    // Without a "#" part the file's name stands for its master group.
    auto master = AssetCache::Get<AudioMixerGroup>("sounds/Main.mixer.json", error);
    ASSERT_TRUE(music && effects && master) << error;
    EXPECT_EQ(music->name(), "Music");
    // Sharing one mixer is what lets a change to the master reach both groups; two separate loads
    // would each have a master of their own.
    EXPECT_EQ(&music->mixer(), &effects->mixer()) << "one file, one mixer";
    EXPECT_EQ(master.get(), &music->mixer().master());
    EXPECT_FALSE(AssetCache::Get<AudioMixerGroup>("sounds/Main.mixer.json#Voices", error));
    EXPECT_NE(error.find("no group named \"Voices\""), std::string::npos) << error;
    AssetCache::Clear();
}

}  // namespace
}  // namespace grove
