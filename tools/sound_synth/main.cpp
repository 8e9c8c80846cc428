// grove_sound_synth: makes every sound of the game into assets/sounds/ (or --out DIR), or with
// --check DIR makes them in memory and compares them with the files there. Effects are written as
// 16-bit mono WAV at 22050 Hz; the music goes through sox to Ogg Vorbis in its repeatable mode, so
// the same program gives the same bytes.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Effects.h"
#include "Music.h"
#include "Synth.h"

// Handed to posix_spawnp so that sox inherits this process's environment.
extern char** environ;

namespace {
namespace fs = std::filesystem;
using synth::Buffer;

// One output file and the function that makes its samples. Nothing is synthesised until make is
// called, so the list is cheap to build.
struct Sound {
    std::string file;
    std::function<Buffer()> make;
};

std::vector<Sound> Catalogue() {
    std::vector<Sound> list = {
        {"click.wav", synth::Click},
        {"block_stone.wav", synth::BlockStone},
        {"block_sand.wav", synth::BlockSand},
        {"block_wood.wav", synth::BlockWood},
        {"seed_landing.wav", synth::SeedLanding},
        {"tree_grow.wav", synth::TreeGrow},
        {"leaf_collect.wav", synth::LeafCollect},
        {"window_open.wav", synth::WindowOpen},
    };
    // File numbers start at 1 but variants at 0: window_leaf_1.wav comes from WindowLeaf(0). The
    // lambda copies i, as it is called after the loop has ended.
    for (int i = 0; i < 3; ++i) list.push_back({"window_leaf_" + std::to_string(i + 1) + ".wav", [i] { return synth::WindowLeaf(i); }});
    for (int i = 0; i < 3; ++i) list.push_back({"impact_seed_" + std::to_string(i + 1) + ".wav", [i] { return synth::ImpactSeed(i); }});
    for (int i = 0; i < 3; ++i) list.push_back({"impact_sand_" + std::to_string(i + 1) + ".wav", [i] { return synth::ImpactSand(i); }});
    for (int i = 0; i < 3; ++i) list.push_back({"impact_wood_" + std::to_string(i + 1) + ".wav", [i] { return synth::ImpactWood(i); }});
    list.push_back({"music_loop.ogg", synth::MusicLoop});
    return list;
}

bool WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // After a failed open the write does nothing and the stream stays failed, so the test below
    // covers that case too.
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators copy raw bytes without skipping whitespace. A file that can't be
    // opened gives an empty vector, which Make takes as a failed encoding and the check in main as
    // a difference.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// sox -R: fixed stream serial numbers, hence byte-identical output for identical input.
bool Sox(const fs::path& wav, const fs::path& ogg) {
    std::string in = wav.string(), out = ogg.string();
    // The arguments reach sox without a shell, so spaces in paths need no quoting. The strings in
    // and out own the text and must outlive the call; the null ends the list.
    const char* argv[] = {"sox", "-R", "-q", in.c_str(), "-C", "3", out.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sox", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return false;
    int status = 0;
    // Waits for sox to finish, as Make reads the Ogg file right afterwards.
    if (waitpid(pid, &status, 0) != pid) return false;
    // The exit code means something only after a normal exit, so a sox killed by a signal counts
    // as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The file's bytes as the synthesiser makes them; empty (with a message) on failure.
std::vector<std::uint8_t> Make(const Sound& sound, const fs::path& scratch, std::string& why) {
    std::vector<std::uint8_t> wav = synth::WavBytes(sound.make());
    // A WAV result is never empty, as its header alone takes 44 bytes. Empty can therefore stand
    // for failure.
    if (fs::path(sound.file).extension() != ".ogg") return wav;
    fs::path tmpWav = scratch / (sound.file + ".wav");
    fs::path tmpOgg = scratch / sound.file;
    if (!WriteFile(tmpWav, wav)) {
        why = "cannot write " + tmpWav.string();
        return {};
    }
    bool ok = Sox(tmpWav, tmpOgg);
    std::vector<std::uint8_t> ogg = ok ? ReadFile(tmpOgg) : std::vector<std::uint8_t>{};
    std::error_code ec;
    // Both files go whether or not sox succeeded. With the error code, removing an Ogg file that
    // was never made does not throw.
    fs::remove(tmpWav, ec);
    fs::remove(tmpOgg, ec);
    if (ogg.empty()) why = "sox failed to encode Ogg Vorbis (is sox installed?)";
    return ogg;
}

int Usage() {
    std::fprintf(stderr, "usage: grove_sound_synth [--out DIR | --check DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path dir = fs::path(GROVE_SOUNDS_DIR);
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        // An option without a directory after it falls through to the usage message. When options
        // are repeated, the last one decides both mode and directory.
        if ((std::strcmp(argv[i], "--out") == 0 || std::strcmp(argv[i], "--check") == 0) && i + 1 < argc) {
            check = std::strcmp(argv[i], "--check") == 0;
            dir = argv[++i];
        } else {
            return Usage();
        }
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The process id keeps runs at the same time from sharing temporary files.
    fs::path scratch = fs::temp_directory_path() / ("grove-sound-synth-" + std::to_string(::getpid()));
    fs::create_directories(scratch, ec);
    int failures = 0;
    // A failure is counted and the loop goes on, so one run reports on every sound.
    for (const Sound& sound : Catalogue()) {
        std::string why;
        std::vector<std::uint8_t> bytes = Make(sound, scratch, why);
        fs::path target = dir / sound.file;
        if (bytes.empty()) {
            std::printf("FAIL   %s: %s\n", sound.file.c_str(), why.c_str());
            ++failures;
        } else if (check) {
            bool same = ReadFile(target) == bytes;
            std::printf("%s %s (%zu bytes)\n", same ? "same  " : "DIFFER", target.string().c_str(), bytes.size());
            failures += same ? 0 : 1;
        } else if (WriteFile(target, bytes)) {
            std::printf("wrote  %s (%zu bytes)\n", target.string().c_str(), bytes.size());
        } else {
            std::printf("FAIL   %s: cannot write\n", target.string().c_str());
            ++failures;
        }
        // Shows each result at once even when stdout is a pipe.
        std::fflush(stdout);
    }
    fs::remove_all(scratch, ec);
    if (check && failures) std::printf("%d sound(s) differ from the synthesiser: run grove_sound_synth to regenerate\n", failures);
    // Exit code 1 means at least one sound failed or differed; 2 is kept for wrong usage.
    return failures ? 1 : 0;
}
