// Scenarios over the real main scene, with small fixture levels in place of the game's: the runner
// drives the game as a player would (taps through the camera, presses through the pointer) and the
// dump's screen, level, hint, grid and window sections follow the game through its screens.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "flow/GameManager.h"
#include "game/automation/ScriptFixture.h"
#include "host/data/SceneLoader.h"

namespace grove::test {
namespace {

// Plays scripts against the real main scene with its level list replaced by small fixtures. SetUp
// loads the fixtures into a shared list and hands StartGame to the runner, which uses it to make
// the host. A script then taps, presses and waits, and its expect lines read the dump; Play
// returns an empty string, or the first failure with its line in that script. Successive Play
// calls in a test go on with the same game.
class GameScenarioTest : public ScriptFixture {
protected:
    // Owns the level templates. The game manager gets bare pointers to them, so they have to
    // outlive the host. The list is static because StartGame, a static function, reads it.
    static inline std::vector<std::unique_ptr<Template>> levels;

    // Loads a level from the test fixtures. A file that does not load marks the test as failed,
    // with the loader's message, and gives a null entry instead of stopping the setup.
    static std::unique_ptr<Template> FixtureLevel(const std::string& name) {
        std::ifstream in(std::string(GROVE_TEST_DIR) + "/fixtures/flow/" + name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        auto loaded = SceneLoader::LoadText(text.str(), "fixtures/flow/" + name + ".json");
        if (!loaded) ADD_FAILURE() << loaded.error().Message();
        return loaded ? std::make_unique<Template>("fixtures/flow/" + name + ".json", loaded.Take()) : nullptr;
    }

    // Gives the runner a host with the main scene loaded, or null with the reason in `why`. The
    // levels can be replaced only after loading, because the game manager comes with the scene.
    static std::unique_ptr<HeadlessHost> StartGame(std::string& why) {
        auto host = std::make_unique<HeadlessHost>();
        auto placed = SceneLoader::LoadInto(host->scene(), "scenes/main.json");
        if (!placed) {
            why = placed.error().Message();
            return nullptr;
        }
        GameManager* gm = GameManager::Shared();
        gm->Levels.clear();
        for (auto& level : levels) gm->Levels.push_back(level.get());
        return host;
    }

    void SetUp() override {
        ScriptFixture::SetUp();
        levels.clear();
        // The second and third levels share one fixture but are separate templates, so the list
        // has three entries.
        for (const char* name : {"two_blocks", "seed_on_ground", "seed_on_ground"}) levels.push_back(FixtureLevel(name));
        Runner(StartGame);
    }
    void TearDown() override {
        // The base class is torn down first, while the templates that the game points to still
        // exist.
        ScriptFixture::TearDown();
        levels.clear();
    }
};

// The tap on Side removes nothing, because the hint is asking for Step0. Progress is saved before
// the window appears: three seconds after the tap the level is complete and the next one recorded,
// with no window yet. Quitting at the window without pressing Next therefore still reopens on the
// second level.
TEST_F(GameScenarioTest, FirstStartCompletesTheFirstLevelAndReopensOnTheSecond) {
    EXPECT_EQ(Play("wait 2\n"
                   "expect /screen/shown level\n"
                   "expect /level/open TwoBlocks\n"
                   "expect /hints {\"enabled\": true, \"step\": 0, \"block\": \"TwoBlocks/Step0\", \"removed\": 0, \"handShown\": true}\n"
                   "expect /screen/playButtons {\"restart\": true, \"help\": false, \"home\": true, \"sound\": true}\n"
                   "tap TwoBlocks/Side\n"
                   "expect /level/blocksLeft 2\n"
                   "tap TwoBlocks/Step0\n"
                   "wait 3\n"
                   "expect /level/seedsToLand 0\n"
                   "expect /saved/levels/0 {\"complete\": true, \"stars\": 0}\n"
                   "expect /saved/openPuzzle 1\n"
                   "expect /window null\n"
                   "wait 10\n"
                   "expect /window/buttons {\"home\": true, \"restart\": true, \"next\": true}\n"
                   "quit\n"
                   "wait 2\n"
                   "expect /level/open SeedOnGround\n"
                   "expect /screen/openNumPuzzle 1\n"
                   "expect /analytics/session 2\n"),
              "");
    EXPECT_EQ(err.str(), "");
}

TEST_F(GameScenarioTest, HomeShowsTheGridWithTheNextLevelUnlocked) {
    // Completing the first level unlocks the second and no more. Indexes in the dump count from 0,
    // while the printed number and the # suffix count from 1, so item 2 is LevelItem#3. A locked
    // item has no number.
    EXPECT_EQ(Play("wait 2\ntap TwoBlocks/Step0\nwait 13\n"
                   "expect /screen/playButtons/home false\n"
                   "press Main/WindowsCanvas/Windows/WindowCompletePuzzle/Window/ButtonHome\nwait 2\n"
                   "expect /screen/shown grid\n"
                   "expect /saved/stateGame Menu\n"
                   "expect /grid/items/0/locked false\n"
                   "expect /grid/items/1/locked false\n"
                   "expect /grid/items/1/number \"2\"\n"
                   "expect /grid/items/2 {\"path\": \"Main/Interface/ScrollView/Content/LevelItem#3\", \"level\": 2,"
                   " \"locked\": true, \"number\": null, \"leaves\": 0}\n"),
              "");
}

// Hints are off in the first level once it has been completed: its second restart shows the
// highlight over the help button.
TEST_F(GameScenarioTest, SecondRestartWithoutHintsShowsTheHelpHighlight) {
    // Coming in through the grid starts the restart count afresh, so the two presses bring it to 1
    // and then 2, and only the second one lights the highlight.
    EXPECT_EQ(Play("wait 2\ntap TwoBlocks/Step0\nwait 13\n"
                   "press Main/WindowsCanvas/Windows/WindowCompletePuzzle/Window/ButtonHome\nwait 2\n"
                   "press Main/Interface/ScrollView/Content/LevelItem\nwait 2\n"
                   "expect /level/open TwoBlocks\n"
                   "expect /hints/enabled false\n"
                   "expect /screen/playButtons/help true\n"
                   "press Main/Interface/ButtonRestart\nwait 2\n"
                   "expect /screen/countRestartLevel 1\n"
                   "expect /screen/helpHighlight false\n"
                   "press Main/Interface/ButtonRestart\nwait 2\n"
                   "expect /screen/countRestartLevel 2\n"
                   "expect /screen/helpHighlight true\n"),
              "");
    EXPECT_EQ(err.str(), "");
}

// From the window's Restart the first level plays again with hints off (its tutorial is done), so
// the help button is offered.
constexpr const char* kFirstLevelAgain =
    "wait 2\ntap TwoBlocks/Step0\nwait 13\n"
    "press Main/WindowsCanvas/Windows/WindowCompletePuzzle/Window/ButtonRestart\nwait 2\n"
    "expect /hints/enabled false\n"
    "expect /screen/playButtons/help true\n";

TEST_F(GameScenarioTest, HelpRewardBeforeAnyBlockIsRemovedPointsAtTheFirstBlock) {
    // The window's Restart has already brought the count to 1. It is still 1 after the reward,
    // which shows that the hints were switched on in the running level without another restart.
    EXPECT_EQ(Play(std::string(kFirstLevelAgain) +
                   "press Main/Interface/ButtonHelp\n"
                   "expect /ads/showing/kind rewarded\n"
                   "expect /sound/musicMuted true\n"
                   "ads reward\nframes 2\n"
                   "expect /ads/showing null\n"
                   "expect /sound/musicMuted false\n"
                   "expect /hints/enabled true\n"
                   "expect /hints/block TwoBlocks/Step0\n"
                   "expect /screen/countRestartLevel 1\n"
                   "expect /screen/playButtons/help false\n"
                   "expect /analytics/events/2 {\"name\": \"ads\", \"parameter\": \"help\", \"value\": 0}\n"),
              "");
}

TEST_F(GameScenarioTest, HelpRewardAfterABlockIsRemovedRestartsTheLevelWithHints) {
    // With hints off, Side can be removed, which leaves the level out of step with the hints'
    // order. The reward therefore starts it over: both blocks are back and the count goes from 1
    // to 2. That count would light the highlight if hints were off, but they are now on.
    EXPECT_EQ(Play(std::string(kFirstLevelAgain) +
                   "tap TwoBlocks/Side\nwait 2\n"
                   "expect /level/blocksLeft 1\n"
                   "expect /hints/removed 1\n"
                   "press Main/Interface/ButtonHelp\nads reward\nwait 3\n"
                   "expect /screen/countRestartLevel 2\n"
                   "expect /level/blocksLeft 2\n"
                   "expect /hints/enabled true\n"
                   "expect /hints/removed 0\n"
                   "expect /screen/helpHighlight false\n"),
              "");
}

TEST_F(GameScenarioTest, HelpWithoutAVideoSaysSo) {
    EXPECT_EQ(Play("ads fail first rewarded\nads fail second rewarded\n" + std::string(kFirstLevelAgain) +
                   "ads close-early\n"),
              "line 10: ads close-early: no advert is on the screen")
        << "nothing is showing before the press either";
    // Goes on in the same game. With no video there is no reward, so the player gets a dialog and
    // hints stay off.
    EXPECT_EQ(Play("press Main/Interface/ButtonHelp\nframes 1\n"
                   "expect /ads/showing null\n"
                   "expect /dialogs/open/0/message \"No video is ready right now. Please try again a little later.\"\n"
                   "expect /dialogs/open/0/positive OK\n"
                   "expect /hints/enabled false\n"),
              "");
}

// With the default counts, Next after completions 3, 5 and 7 asks for the rate prompt, after 6 and
// 8 shows an interstitial, and after 1, 2 and 4 shows nothing.
TEST_F(GameScenarioTest, RatePromptAndInterstitialsByTheCompletionCount) {
    levels.clear();
    // Nine levels for eight completions, so Next has a further level to open even after the last
    // one.
    for (int i = 0; i < 9; ++i) levels.push_back(FixtureLevel("seed_on_ground"));
    ASSERT_EQ(Play("wait 2"), "");
    const char* next = "press Main/WindowsCanvas/Windows/WindowCompletePuzzle/Window/ButtonNext\nframes 1\n";
    std::vector<int> rates, interstitials;
    for (int completion = 1; completion <= 8; ++completion) {
        // There is no tap: this fixture level completes by itself, and 12 seconds also cover the
        // delay before its window.
        ASSERT_EQ(Play(std::string("wait 12\nexpect /saved/completeCounter ") + std::to_string(completion) + "\n" + next), "")
            << completion;
        const Json dump = runner->Dump();
        if (!dump["dialogs"]["open"].empty()) {
            rates.push_back(completion);
            EXPECT_EQ(dump["dialogs"]["rateRequests"], rates.size());
            // The path is read from the dump, so the test does not depend on the dialog's name.
            // The prompt is declined and closed, since one left open would be counted again at the
            // next completion. Declining does not stop later prompts: 5 and 7 follow 3.
            const std::string dialog = dump["dialogs"]["open"][0]["path"];
            ASSERT_EQ(Play("press " + dialog + "/Panel/Negative\nframes 1\nexpect /dialogs/open []"), "") << completion;
        }
        if (!dump["ads"]["showing"].is_null()) {
            interstitials.push_back(completion);
            EXPECT_EQ(dump["ads"]["showing"]["kind"], "interstitial");
            ASSERT_EQ(Play("ads close-early\nframes 1"), "") << completion;
        }
    }
    EXPECT_EQ(rates, (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(interstitials, (std::vector<int>{6, 8}));
}

TEST_F(GameScenarioTest, RussianTextsFromTheStart) {
    // The language is set before the first wait, so the game starts in it. Switching to English in
    // the middle leaves the label as it was, and only the restart brings up Home.
    EXPECT_EQ(Play("language ru\nwait 2\n"
                   "expect /texts/Main~1Interface~1ButtonHome~1Label \"В меню\"\n"
                   "expect /texts/Main~1Interface~1ButtonRestart~1Label \"Заново\"\n"
                   "language en\nexpect /texts/Main~1Interface~1ButtonHome~1Label \"В меню\"\n"
                   "restart\nwait 2\n"
                   "expect /texts/Main~1Interface~1ButtonHome~1Label Home\n"),
              "")
        << "the language is read at the start of the app";
}

}  // namespace
}  // namespace grove::test
