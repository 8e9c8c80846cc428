// The runner against apps built in code: the clock, the dump and its expectations, closing and
// reopening the app with the store kept on disk, the data folder, scenes from files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "game/automation/ScriptFixture.h"
#include "audio/SoundController.h"
#include "host/data/Paths.h"
#include "host/data/SystemLanguage.h"
#include "host/scene/ComponentRegistry.h"
#include "host/sound/AudioClip.h"
#include "host/sound/AudioSource.h"
#include "support/TempAssetRoot.h"

namespace grove::test {
// Runs scripts against apps built in code and checks the clock, the dump, the messages of failed
// commands and what survives a restart. Commands that play time open the app when it is closed,
// while those that only read or prepare leave it closed. The runner outlives the app it opens, so
// one test can quit, change files or settings, and play on. Registering the probe lets the scene
// files written below ask for it by type name.
GROVE_COMPONENT(ScriptProbe)

namespace {

class ScriptRunnerTest : public ScriptFixture {};

TEST_F(ScriptRunnerTest, FramesAndWaitsRunTheAppThatTheFirstPlayingCommandOpens) {
    EXPECT_EQ(Play("dump\nexpect /app/running false"), "") << "reading the state opens nothing";
    EXPECT_EQ(runner->starts(), 0);
    // Half a second at 60 frames a second is 30 frames, so 3 becomes 33, and frames 0 adds
    // nothing.
    EXPECT_EQ(Play("frames 3\nexpect /frame 3\nwait 0.5\nexpect /frame 33\nframes 0\nexpect /frame 33"), "");
    EXPECT_EQ(runner->starts(), 1);
}

TEST_F(ScriptRunnerTest, SceneSectionKeysShownObjectsByPath) {
    ASSERT_EQ(Play("frames 1"), "");
    const Json objects = runner->Dump()["scene"]["objects"];
    EXPECT_TRUE(objects.contains("Level"));
    EXPECT_TRUE(objects.contains("Level/Block"));
    EXPECT_TRUE(objects.contains("Level/Block#2")) << "a second sibling of the same name";
    // The second block was given no position, so the origin tells it from the first one at 1.5, 2,
    // 0.
    EXPECT_EQ(objects["Level/Block#2"]["position"], Json::parse("[0, 0, 0]"));
    EXPECT_FALSE(objects.contains("Level/Hidden")) << "hidden objects are not shown";
    EXPECT_EQ(Play("expect-missing /scene/objects/Level~1Hidden"), "");
    EXPECT_EQ(Play("expect-missing /scene/objects/Level/tag"), "line 1: expect-missing /scene/objects/Level/tag: there is \"Untagged\"");
    // A value that is not JSON, such as the bare word level, is compared as a string.
    EXPECT_EQ(Play("expect /scene/objects/Level~1Block/position [1.5,2,0]\n"
                   "expect /scene/objects/Level/components/ScriptProbe/Label level\n"
                   "expect /scene/objects/Services/components/AnalyticsController/type AnalyticsController"),
              "");
}

// A failed expectation says what was found; nothing after it runs.
TEST_F(ScriptRunnerTest, FailedExpectationsNameWhatIsThere) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"expect /frame 4", "line 2: expect /frame: is 1, expected 4"},
        {"expect /frame \"1\"", "line 2: expect /frame: is 1, expected \"1\""},
        {"expect /app/running yes", "line 2: expect /app/running: is true, expected \"yes\""},
        {"expect /fram 1", "line 2: expect /fram: no 'fram' in the dump (did you mean frame?) (it has ..."},
        {"expect /app/runing true",
         "line 2: expect /app/runing: no 'runing' in /app (did you mean running?) (it has language, running, starts)"},
        {"expect /scene/objects/Level~1Hidden/name Hidden",
         "line 2: expect /scene/objects/Level~1Hidden/name: no 'Level/Hidden' in /scene/objects "
         "(it has Level, Level/Block, Level/Block#2, Services)"},
        {"expect /saved/levels/3 {}", "line 2: expect /saved/levels/3: no element '3' in /saved/levels, which has 1"},
        {"expect /frame/x 1", "line 2: expect /frame/x: /frame is 1, which has nothing inside"},
    };
    for (const Case& c : cases) {
        // Dropping the runner makes Play create a new one, so each case starts a new app and fails
        // at frame 1.
        runner.reset();
        const std::string error = Play(std::string("frames 1\n") + c.line + "\nframes 5");
        // A message ending in "..." is checked up to there: the list of sections grows with the game.
        const std::string expected = c.error;
        // The three dots are cut off and the message is compared over the length that remains.
        if (expected.ends_with("...")) EXPECT_EQ(error.substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3));
        else EXPECT_EQ(error, expected) << c.line;
        EXPECT_EQ(runner->Dump()["frame"], 1) << "the frames after a failure do not run: " << c.line;
    }
}

TEST_F(ScriptRunnerTest, QuitClosesTheAppAsAPhoneDoes) {
    ASSERT_EQ(Play("frames 2\nquit"), "");
    // Comparing the whole journal fixes the order, and also shows that opening the app and playing
    // two frames wrote nothing to it.
    EXPECT_EQ(ScriptProbe::journal, (std::vector<std::string>{"level.unfocus", "level.pause", "level.destroy"}));
    EXPECT_EQ(runner->app(), nullptr);
    const Json closed = runner->Dump();
    EXPECT_FALSE(closed.contains("frame")) << "sections of a running app are left out";
    EXPECT_TRUE(closed.contains("saved")) << "stored values are read with the app closed";
    // The count of starts belongs to the runner and goes on to 2, while the frame count begins
    // again with the new app.
    EXPECT_EQ(Play("frames 1\nexpect /app/starts 2\nexpect /frame 1"), "") << "a playing command opens it again";
}

TEST_F(ScriptRunnerTest, RestartReadsTheStoreBackFromDisk) {
    EXPECT_EQ(Play("frames 1\nexpect /analytics/session 1\nrestart\nframes 1\nexpect /analytics/session 2\n"
                   "expect /app/starts 2\nquit"),
              "");
    // What the next start reads is the file: a device whose store was wiped while the app was
    // closed starts afresh.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(Paths::DataDir() / (std::string("prefs.db") + suffix));
    // The session number lives in the store that was just removed, so it falls back to 1 instead
    // of reaching 3.
    EXPECT_EQ(Play("frames 1\nexpect /analytics/session 1"), "");
    // The analytics service outlives the app: every launch is there.
    const Json events = runner->Dump()["analytics"]["events"];
    // Three launches give three logins. Only the second found an earlier session in the store and
    // reported it complete; the one after the wipe looks like a first launch.
    EXPECT_EQ(events, Json::parse(R"([{"name": "login"}, {"name": "login"},
        {"name": "session_complete", "parameter": "session_1", "value": 0}, {"name": "login"}])"));
}

TEST_F(ScriptRunnerTest, SoundsSectionListsThePlaysOfThisRun) {
    ASSERT_EQ(Play("frames 1"), "");
    // One channel of 500 samples at 1000 a second lasts half a second, so the clip still sounds
    // after one frame and has ended after wait 1.
    auto clip = std::make_shared<AudioClip>("test/beep.wav", 1, 1000, std::vector<std::int16_t>(500, 1000));
    auto* source = runner->app()->scene().CreateObject("Speaker")->AddComponent<AudioSource>();
    source->clip = AssetRef<AudioClip>(clip, "test/beep.wav");
    source->Play();
    EXPECT_EQ(Play("frames 1\nexpect /audio/played/0/clip test/beep.wav\nexpect /audio/played/0/owner Speaker\n"
                   "expect /audio/sounding 1\nwait 1\nexpect /audio/sounding 0\nrestart\nexpect /audio/played []"),
              "");
}

TEST_F(ScriptRunnerTest, SoundSettingIsReadFromTheStoreAndLive) {
    // With the app closed the section holds the stored value alone; the live one appears once the
    // app runs. Nothing has been saved yet, so true is the default.
    EXPECT_EQ(Play("expect /sound {\"stored\": true}\nframes 1\nexpect /sound/enabled true"), "");
    SoundController::Shared().SetSound();  // the player's toggle
    // The toggle changes the stored and the live value together, and after the restart the new app
    // takes false from the store.
    EXPECT_EQ(Play("expect /sound/stored false\nexpect /sound/enabled false\nexpect /sound/musicMuted null\n"
                   "restart\nexpect /sound/enabled false"),
              "");
}

TEST_F(ScriptRunnerTest, DataDirGivesTheDeviceAnotherStore) {
    const std::string a = (dir / "a").string(), b = (dir / "b").string();
    // Folder a reaches session 2, yet b begins at 0 with no events, so both the store and the
    // analytics log follow the folder. The quit is needed because the folder cannot change while
    // the app runs.
    EXPECT_EQ(Play("data-dir " + a + "\nframes 1\nrestart\nframes 1\nexpect /analytics/session 2\nquit\n"
                   "data-dir " + b + "\nexpect /analytics/session 0\nexpect /analytics/events []\nframes 1\n"
                   "expect /analytics/session 1\n"),
              "");
    EXPECT_TRUE(std::filesystem::exists(dir / "a" / "data" / "prefs.db"));
    EXPECT_TRUE(std::filesystem::exists(dir / "b" / "state" / "analytics.jsonl"));
    // The script before this one ended without quit, so its app is still open.
    EXPECT_EQ(Play("data-dir " + a), "line 1: data-dir: the app is running; give data-dir before the app starts, or after quit");
}

TEST_F(ScriptRunnerTest, LanguageIsTheDevicesFromThenOn) {
    // Region and encoding are dropped, so ru_RU.UTF-8 becomes ru. Unlike the data folder, the
    // language may change while the app runs.
    EXPECT_EQ(Play("language ru_RU.UTF-8\nexpect /app/language ru\nframes 1\nlanguage en\nexpect /app/language en"), "");
    EXPECT_EQ(SystemLocale::Current(), SystemLanguage::English);
    const char* languages = std::getenv("LANGUAGE");
    // Copied at once, because the pointer from getenv may no longer be valid after the environment
    // changes.
    const std::string saved = languages ? languages : "";
    ::unsetenv("LANGUAGE");
    ::setenv("LC_ALL", "uk_UA.UTF-8", 1);
    EXPECT_EQ(Play("language system\nexpect /app/language uk"), "") << "system gives the desktop's back";
    ::unsetenv("LC_ALL");
    if (languages) ::setenv("LANGUAGE", saved.c_str(), 1);
}

TEST_F(ScriptRunnerTest, LoadSceneAddsAFileOrSaysWhyNot) {
    TempAssetRoot assets;
    assets.Write("scenes/extra.json", R"({"name": "Extra", "components": [{"type": "ScriptProbe", "Label": "x"}]})");
    assets.Write("scenes/broken.json", R"({"name": "Broken", "components": [{"type": "NoSuchThing"}]})");
    EXPECT_EQ(Play("load-scene scenes/extra.json\nframes 1\nexpect /scene/objects/Extra/components/ScriptProbe/Label x"), "");
    const std::string failed = Play("load-scene scenes/broken.json");
    // The message gives the file and then a JSON pointer to the value at fault, here the type of
    // the first component.
    EXPECT_NE(failed.find("line 1: load-scene: scenes/broken.json: /components/0/type: unknown component type 'NoSuchThing'"),
              std::string::npos)
        << failed;
    // The object's own name was valid, but a failed load must not leave a part of it in the scene.
    EXPECT_FALSE(runner->Dump()["scene"]["objects"].contains("Broken"));
    EXPECT_NE(Play("load-scene ../outside.json").find("line 1: load-scene: "), std::string::npos);
}

TEST_F(ScriptRunnerTest, DumpToAFileWritesTheSameDocument) {
    const auto file = dir / "out" / "state.json";
    // The path is quoted because a temporary folder may have spaces in its name. The test never
    // creates the out folder, so the command has to do so. No frame runs between the two dumps,
    // which is why they can be equal.
    ASSERT_EQ(Play("frames 2\ndump \"" + file.string() + "\"\ndump"), "");
    std::ifstream in(file);
    const Json written = Json::parse(in);
    EXPECT_EQ(written["frame"], 2);
    EXPECT_EQ(written, Json::parse(out.str())) << "and standard output gets the same";
    // The target is an existing folder, which cannot be opened as a file.
    EXPECT_EQ(Play("dump \"" + dir.string() + "\""), "line 1: dump " + dir.string() + ": cannot be written");
}

TEST_F(ScriptRunnerTest, AnAppThatCannotStartFailsTheCommand) {
    // A starter reports failure by returning null and writing the reason into its argument, and
    // the runner passes that text on as the command's error.
    Runner([](std::string& why) -> std::unique_ptr<HeadlessHost> {
        why = "the scene does not load";
        return nullptr;
    });
    EXPECT_EQ(Play("language ru\ndump\nwait 1"), "line 3: wait: the scene does not load");
}

}  // namespace
}  // namespace grove::test
