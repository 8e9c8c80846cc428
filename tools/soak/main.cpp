// grove_soak: plays every level of the main scene by its solution order, round after round, in
// one headless run, and prints each round's memory. Exits 1 on any error (a level that does not
// complete, a hint that points elsewhere, an error logged by the game) and when the resident
// memory after the last round exceeds that after the warm-up round by more than the limit.
//   grove_soak [--rounds N] [--warm-up N] [--growth-limit-mb MB] [--assets DIR] [--scene FILE]
//              [--level FILE]...
// --level replaces the scene's level list with level files read from disk (repeatable).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SoakPlayer.h"
#include "host/data/Paths.h"
#include "host/data/Settings.h"

namespace {
// A line of /proc/self/status in kB ("VmHWM", "VmRSS"), or -1.
long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

int Usage(const char* why) {
    std::fprintf(stderr,
                 "grove_soak: %s\nusage: grove_soak [--rounds N] [--warm-up N] [--growth-limit-mb MB] [--assets DIR] "
                 "[--scene FILE] [--level FILE]...\n",
                 why);
    return 2;
}

// A whole number from `min`, or nullopt.
std::optional<long> Whole(const char* text, long min) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end || n < min) return std::nullopt;
    return n;
}
}  // namespace

// Under AddressSanitizer, freed blocks wait in a quarantine (256 MB by default) before they are
// reused, and resident memory would show the quarantine filling up rather than what the game
// holds; a small one keeps use-after-free checks and lets the growth check see live memory.
// Options given in ASAN_OPTIONS still win.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=4:thread_local_quarantine_size_kb=256"; }
#endif

int main(int argc, char** argv) {
    int rounds = 20;
    // Round 1 loads the assets, fills the caches and builds the grid: growth is measured from the
    // end of round 2 to the end of the last round.
    int warmUp = 2;
    long growthLimitKb = 1024;
    std::string scene = "scenes/main.json";
    std::vector<std::filesystem::path> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--rounds" && hasValue) {
            const auto n = Whole(argv[++i], 1);
            if (!n) return Usage("--rounds takes a whole number from 1");
            rounds = int(*n);
        } else if (arg == "--warm-up" && hasValue) {
            const auto n = Whole(argv[++i], 1);
            if (!n) return Usage("--warm-up takes a whole number from 1");
            warmUp = int(*n);
        } else if (arg == "--growth-limit-mb" && hasValue) {
            const auto n = Whole(argv[++i], 0);
            if (!n) return Usage("--growth-limit-mb takes a whole number from 0");
            growthLimitKb = *n * 1024;
        } else if (arg == "--assets" && hasValue) {
            grove::Paths::SetAssetRoot(argv[++i]);
        } else if (arg == "--scene" && hasValue) {
            scene = argv[++i];
        } else if (arg == "--level" && hasValue) {
            levels.emplace_back(argv[++i]);
        } else {
            return Usage(("unknown or incomplete option '" + arg + "'").c_str());
        }
    }
    // The soak's own store, so that a run neither reads nor changes the player's progress.
    char folder[] = "/tmp/grove-soak-XXXXXX";
    if (!mkdtemp(folder)) return Usage("cannot make a temporary folder");
    grove::Paths::SetUserDir(folder);
    grove::Settings::Load();

    int status = 0;
    {
        grove::soak::SoakPlayer player(scene, levels);
        if (!player.ok()) {
            std::fprintf(stderr, "grove_soak: %s\n", player.error().c_str());
            status = 1;
        } else {
            std::printf("grove_soak: %d levels, %d rounds\n", player.levelCount(), rounds);
            std::printf("round  levels  errors  game-s  objects  VmRSS-kB  VmHWM-kB\n");
            long warmKb = -1, lastKb = -1;
            for (int round = 1; round <= rounds; ++round) {
                const grove::soak::RoundResult r = player.PlayRound();
                lastKb = StatusKb("VmRSS");
                if (round == warmUp) warmKb = lastKb;
                std::printf("%5d  %6d  %6zu  %6.0f  %7zu  %8ld  %8ld\n", round, r.completed, r.errors.size(), r.gameSeconds, r.objects,
                            lastKb, StatusKb("VmHWM"));
                std::fflush(stdout);
                for (const auto& e : r.errors) std::fprintf(stderr, "grove_soak: round %d: %s\n", round, e.c_str());
                if (!r.errors.empty()) status = 1;
            }
            if (rounds <= warmUp || warmKb < 0 || lastKb < 0) {
                std::printf("grove_soak: memory growth not checked (needs more rounds than the %d of warm-up, and /proc)\n", warmUp);
            } else if (lastKb - warmKb > growthLimitKb) {
                std::fprintf(stderr, "grove_soak: memory grew by %ld kB from round %d to round %d (VmRSS %ld to %ld kB); the limit is %ld kB\n",
                             lastKb - warmKb, warmUp, rounds, warmKb, lastKb, growthLimitKb);
                status = 1;
            } else {
                std::printf("grove_soak: memory flat: VmRSS %+ld kB from round %d to round %d (limit %ld kB)\n", lastKb - warmKb, warmUp,
                            rounds, growthLimitKb);
            }
        }
    }
    std::filesystem::remove_all(folder);
    return status;
}
