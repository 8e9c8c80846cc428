// The real game killed with SIGKILL at random moments of scripted play and started again on the
// same user folder: every completion the store held before the kill is still there and the store
// opens as a sound one. And a store file damaged by hand: the game starts with defaults and keeps
// the damaged file aside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <set>

#include "crash/GroveDevice.h"

namespace grove::crash {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kWork = GROVE_CRASH_WORK;
constexpr int kLevels = 30;
constexpr int kRounds = 8;

// Each level completes by itself; a restart reopens the stored next one, so one script goes on
// from wherever the store says, round after round. A dump after each completion is the witness of
// what the store held at that moment (its saved section reads the store).
std::string PlayScript() {
    std::string s = "ads fail first interstitial\nads fail second interstitial\n";
    for (int i = 0; i < kLevels; ++i) s += "wait 2.5\ndump progress/" + std::to_string(i) + ".json\nrestart\n";
    return s;
}

unsigned Seed() {
    const char* text = std::getenv("GROVE_CRASH_SEED");
    return text && *text ? unsigned(std::strtoul(text, nullptr, 10)) : 20261222u;
}

// Levels shown complete in a dump's saved section.
std::set<int> Completed(const json& dump) {
    std::set<int> done;
    const json& levels = dump["saved"]["levels"];
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].value("complete", false)) done.insert(int(i));
    return done;
}

TEST(CrashSafety, EveryCompletionBeforeASigkillSurvivesTheRestart) {
    const unsigned seed = Seed();
    SCOPED_TRACE("GROVE_CRASH_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);

    // A full run on a device of its own: the script plays every level and shows how long a run is.
    GroveDevice reference(kWork / "reference", std::vector<std::string>(kLevels, "seed_on_ground"), 0.5f);
    const RunEnd full = reference.Run(PlayScript(), reference.work() / "run");
    ASSERT_EQ(full.code, 0) << full.errors;
    ASSERT_EQ(Completed(reference.StartAndDump()).size(), std::size_t(kLevels));

    GroveDevice device(kWork / "killed", std::vector<std::string>(kLevels, "seed_on_ground"), 0.5f);
    std::uniform_real_distribution<double> moment(0.02, 0.6);
    std::set<int> recorded;
    int counter = 0;
    int kills = 0;
    for (int round = 0; round < kRounds; ++round) {
        const double killAt = moment(random) * full.seconds;
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(killAt) + " s");
        const fs::path cwd = device.work() / ("round-" + std::to_string(round));
        const RunEnd end = device.Run(PlayScript(), cwd, killAt);
        if (end.killed) ++kills;
        else EXPECT_EQ(end.code, 0) << end.errors;
        for (int i = 0; i < kLevels; ++i) {
            const json dump = ReadJson(cwd / "progress" / (std::to_string(i) + ".json"));
            if (dump.is_null()) continue;  // not reached, or cut off mid-write
            const std::set<int> done = Completed(dump);
            recorded.insert(done.begin(), done.end());
            counter = std::max(counter, dump["saved"].value("completeCounter", 0));
        }

        const json after = device.StartAndDump();
        ASSERT_FALSE(after.is_null()) << "the game does not start after the kill";
        const std::set<int> kept = Completed(after);
        for (int level : recorded) EXPECT_TRUE(kept.count(level)) << "level " << level << " lost its completion";
        EXPECT_GE(after["saved"].value("completeCounter", 0), counter);
        EXPECT_TRUE(device.DamagedFiles().empty()) << "the store was found damaged after the kill";
    }
    std::printf("%d of %d rounds killed (full run %.2f s); %zu completions witnessed before kills\n", kills, kRounds,
                full.seconds, recorded.size());
    EXPECT_GT(kills, 0) << "no round was cut short; the runs ended before every kill";
    EXPECT_FALSE(recorded.empty()) << "no completion was witnessed before a kill";
}

// Bytes no store ever holds: text, then every byte value.
std::string Garbage() {
    std::string bytes = "scribbled over by hand, not a preference store\n";
    for (int i = 0; i < 4096; ++i) bytes.push_back(char(i * 37 % 256));
    return bytes;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CrashSafety, AStoreDamagedByHandIsKeptAsideAndTheGameStartsWithDefaults) {
    GroveDevice fresh(kWork / "fresh", {"seed_on_ground", "seed_on_ground"}, 0.5f);
    const json defaults = fresh.StartAndDump();
    ASSERT_FALSE(defaults.is_null());

    // A store with a completion in it, then written over whole (garbage) or at its header only.
    for (const bool wholeFile : {true, false}) {
        SCOPED_TRACE(wholeFile ? "garbage over the whole file" : "garbage over the header");
        GroveDevice device(kWork / (wholeFile ? "whole" : "header"), {"seed_on_ground", "seed_on_ground"}, 0.5f);
        ASSERT_EQ(device.Run("wait 2.5\nquit\n", device.work() / "play").code, 0);
        ASSERT_EQ(Completed(device.StartAndDump()), std::set<int>{0});
        std::string damaged = Garbage();
        if (!wholeFile) {
            std::string store = ReadAll(device.storeFile());
            ASSERT_GT(store.size(), 100u);
            store.replace(0, 100, damaged.substr(0, 100));
            damaged = store;
        }
        std::ofstream(device.storeFile(), std::ios::binary | std::ios::trunc) << damaged;

        const json after = device.StartAndDump();
        ASSERT_FALSE(after.is_null()) << "the game does not start on a damaged store";
        EXPECT_EQ(after["saved"], defaults["saved"]);
        const auto aside = device.DamagedFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadAll(aside[0]), damaged) << "the damaged file is not kept as it was";
        // The store that took its place is sound: the next start neither moves it nor loses play.
        ASSERT_EQ(device.Run("wait 2.5\nquit\n", device.work() / "replay").code, 0);
        EXPECT_EQ(Completed(device.StartAndDump()), std::set<int>{0});
        EXPECT_EQ(device.DamagedFiles().size(), 1u);
    }
}

}  // namespace
}  // namespace grove::crash

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s [gtest options] PATH-TO-GROVE\n", argv[0]);
        return 2;
    }
    grove::crash::GroveDevice::SetProgram(argv[1]);
    return RUN_ALL_TESTS();
}
