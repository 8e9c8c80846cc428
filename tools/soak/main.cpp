// grove_soak: plays every level of the main scene by its solution order, round after round, in
// one headless run, and prints each round's memory so that growth shows. Exits 1 on any error
// (a level that does not complete, a hint that points elsewhere, an error logged by the game).
//   grove_soak [--rounds N] [--assets DIR] [--scene FILE] [--level FILE]...
// --level replaces the scene's level list with level files read from disk (repeatable).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
    std::fprintf(stderr, "grove_soak: %s\nusage: grove_soak [--rounds N] [--assets DIR] [--scene FILE] [--level FILE]...\n", why);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    int rounds = 20;
    std::string scene = "scenes/main.json";
    std::vector<std::filesystem::path> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--rounds" && hasValue) {
            char* end = nullptr;
            rounds = int(std::strtol(argv[++i], &end, 10));
            if (*end || rounds < 1) return Usage("--rounds takes a whole number from 1");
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
            for (int round = 1; round <= rounds; ++round) {
                const grove::soak::RoundResult r = player.PlayRound();
                std::printf("%5d  %6d  %6zu  %6.0f  %7zu  %8ld  %8ld\n", round, r.completed, r.errors.size(), r.gameSeconds, r.objects,
                            StatusKb("VmRSS"), StatusKb("VmHWM"));
                std::fflush(stdout);
                for (const auto& e : r.errors) std::fprintf(stderr, "grove_soak: round %d: %s\n", round, e.c_str());
                if (!r.errors.empty()) status = 1;
            }
        }
    }
    std::filesystem::remove_all(folder);
    return status;
}
