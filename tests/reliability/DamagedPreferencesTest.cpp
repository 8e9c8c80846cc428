// A preference file damaged by hand between two runs of the game: the next start reads every
// setting and all progress as on a first start and plays on, the damaged file is kept aside as it
// was (nothing the player had is silently thrown away), and what is played after it is kept.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/data/Paths.h"
#include "host/data/Settings.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Log.h"
#include "host/runtime/Shared.h"
#include "host/services/DesktopAnalytics.h"
#include "host/store/Md5.h"
#include "host/store/PreferenceStore.h"
#include "audio/SoundController.h"
#include "persistence/SPlayerPrefs.h"
#include "persistence/SavedGame.h"
#include "services/AnalyticsController.h"

namespace grove {
namespace {
namespace fs = std::filesystem;
using Events = std::vector<DesktopAnalytics::Event>;

std::string ReadAll(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DamagedPreferencesTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("grove-damaged-prefs-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Paths::SetUserDir(dir);
        Settings::Load();
        Settings::Set("store.deviceId", "test-device-1");
    }
    void TearDown() override {
        Quit();
        AnalyticsService::SetActive(nullptr);
        Paths::SetUserDir(fs::temp_directory_path() / ("grove-tests-" + std::to_string(::getpid())));
        Settings::Load();
        fs::remove_all(dir);
    }

    // One start of the game on the real store file: its start-up readers run and a few frames
    // pass. `play` is what the player does in that run. Returns the analytics events of the run.
    template <class Play>
    Events Run(Play play) {
        Quit();
        auto* analytics = static_cast<DesktopAnalytics*>(
            AnalyticsService::SetActive(std::make_unique<DesktopAnalytics>(Paths::StateDir() / "analytics.jsonl")));
        {
            HeadlessHost host;
            host.scene().CreateObject("Analytics")->AddComponent<AnalyticsController>();
            SoundController::Shared();
            host.Step(3);
            play();
            host.Step(3);
        }
        return Events(analytics->events().begin(), analytics->events().end());
    }
    // The app quits: shared instances go and the store file is closed.
    static void Quit() {
        SharedInstances::ResetAll();
        PreferenceStore::SetActive(nullptr);
    }
    fs::path StoreFile() const { return Paths::DataDir() / "prefs.db"; }
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(Paths::DataDir()))
            if (const std::string n = e.path().filename().string();
                n.starts_with("prefs.db.damaged-") && !n.ends_with("-wal") && !n.ends_with("-shm"))
                found.push_back(e.path());
        return found;
    }
    static void PlaySomeLevels() {
        SavedGame& saved = SavedGame::Shared();
        saved.SetCompletePuzzle(0, 3);
        saved.SetCompletePuzzle(1, 2);
        saved.SetTutorial_1();
        saved.SaveStateGame(SavedGame::StateGame::Menu, 0);
        saved.SaveScrollViewPos(120);
        SoundController::Shared().SetSound();
    }

    fs::path dir;
};

TEST_F(DamagedPreferencesTest, GameStartsWithDefaultsKeepsTheDamagedFileAndSavesAfresh) {
    Run(PlaySomeLevels);
    Quit();
    ASSERT_TRUE(fs::is_regular_file(StoreFile()));
    {
        // Pages scribbled on, as an editor or a failing disk would leave them.
        std::string bytes = ReadAll(StoreFile());
        ASSERT_GT(bytes.size(), 4096u);
        for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
        std::ofstream(StoreFile(), std::ios::binary | std::ios::trunc) << bytes;
    }
    const std::string damaged = ReadAll(StoreFile());

    Log::StartCapture();
    bool readDefaults = false;
    const Events events = Run([&] {
        SavedGame& saved = SavedGame::Shared();
        readDefaults = true;
        for (int level : {0, 1}) {
            EXPECT_FALSE(saved.GetCompletePuzzle(level)) << level;
            EXPECT_EQ(saved.GetStarsCompletePuzzle(level), 0) << level;
        }
        EXPECT_EQ(saved.GetCompleteCounter(), 0);
        EXPECT_TRUE(saved.GetTutorial_1());
        EXPECT_EQ(saved.GetStateGame(), SavedGame::StateGame::Game) << "a first start opens the first level";
        EXPECT_EQ(saved.GetScrollViewPosY(), 0.0f);
        EXPECT_TRUE(SoundController::Shared().GetSoundEnable());
        saved.SetCompletePuzzle(0, 1);
    });
    const auto lines = Log::StopCapture();
    ASSERT_TRUE(readDefaults);
    for (const auto& e : events) EXPECT_NE(e.name, "session_complete") << "counted as a first launch";

    const auto aside = Aside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadAll(aside[0]) == damaged) << "the damaged file is kept as it was";
    bool reported = false;
    for (const auto& line : lines) reported |= line.subsystem == "STORE" && line.text.find("moved aside") != std::string::npos;
    EXPECT_TRUE(reported) << "the log says where the old file went";

    Run([] {
        EXPECT_TRUE(SavedGame::Shared().GetCompletePuzzle(0)) << "progress made after the damage is kept";
        EXPECT_EQ(SPlayerPrefs::GetInt("Session"), 2);
    });
    EXPECT_EQ(Aside().size(), 1u) << "the fresh store is sound: nothing more is moved aside";
}

// A sound file in which stored values were edited with a database tool: those read as their
// defaults, the rest of the progress stays, and the file, which is not damaged, stays in place.
TEST_F(DamagedPreferencesTest, ValuesEditedByHandReadAsTheirDefaultsAndTheRestStays) {
    Run(PlaySomeLevels);
    Quit();
    // Entry names are the MD5 of the key, the secret key and the device identifier.
    auto name = [](const char* key) {
        return Md5::Hex(std::string(key) + Settings::GetString("store.secretKey", "") + "test-device-1");
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
    const std::string sql = "UPDATE prefs SET value = 'edited by hand' WHERE name IN ('" + name("sound") + "', '" +
                            name("Puzzle_1") + "', '" + name("StateGame") + "')";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_changes(db), 3) << "the three entries were found by their names";
    sqlite3_close(db);

    Run([] {
        SavedGame& saved = SavedGame::Shared();
        EXPECT_TRUE(SoundController::Shared().GetSoundEnable()) << "edited: reads as on";
        EXPECT_FALSE(saved.GetCompletePuzzle(1)) << "edited";
        EXPECT_EQ(saved.GetStateGame(), SavedGame::StateGame::Game) << "edited: reads as a first start";
        EXPECT_TRUE(saved.GetCompletePuzzle(0)) << "untouched";
        EXPECT_EQ(saved.GetStarsCompletePuzzle(1), 2) << "untouched";
        EXPECT_EQ(saved.GetCompleteCounter(), 2) << "untouched";
    });
    EXPECT_TRUE(Aside().empty()) << "an unreadable value is no damage to the file";
}

}  // namespace
}  // namespace grove
