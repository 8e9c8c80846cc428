/*
 * Lays out an asset root, runs the grove program on scripts as a child process and reads back the
 * files it leaves. The constructor prepares the assets once; the runs then share them and the user
 * folder under work_, so each run starts from what earlier ones stored. StartAndDump is a Run with
 * a short script of its own whose dump goes through ReadJson. The program path is shared by all
 * devices and has to be set before the first Run.
 */
#include "crash/GroveDevice.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace grove::crash {
namespace fs = std::filesystem;
namespace {
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
    // An ofstream does not make folders, so the parent comes first. The unnamed stream closes at
    // the end of its statement, so the text is written out before a child process looks for it.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Replaces the text after the first `key` up to (not including) the first of `ends`.
bool ReplaceValue(std::string& text, const std::string& key, const char* ends, const std::string& value) {
    // A plain text search, not a JSON one: the spacing in `key` must match the file exactly. With
    // key "Levels": [ and end ] the brackets stay and only what lies between them is replaced.
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return false;
    const std::size_t from = at + key.size();
    const std::size_t to = text.find_first_of(ends, from);
    if (to == std::string::npos) return false;
    text.replace(from, to - from, value);
    return true;
}
}  // namespace

nlohmann::json ReadJson(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return nullptr;
    // The last argument turns exceptions off, so broken text yields a discarded value, which
    // becomes null here.
    nlohmann::json doc = nlohmann::json::parse(ReadFile(file), nullptr, false);
    return doc.is_discarded() ? nlohmann::json(nullptr) : doc;
}

GroveDevice::GroveDevice(fs::path work, const std::vector<std::string>& levels, float timeEndLevel)
    : work_(std::move(work)), assets_(work_ / "assets") {
    // Links are removed without being followed, so clearing an earlier device leaves the game's
    // own assets alone.
    fs::remove_all(work_);
    fs::create_directories(assets_ / "scenes");
    // The game's own assets, except the main scene, which gets the fixture levels. The levels
    // folder is a folder of its own holding links to the game's levels, so that the fixtures
    // copied into it stay out of the source tree.
    const fs::path real = fs::path(GROVE_SOURCE_DIR) / "assets";
    for (const auto& entry : fs::directory_iterator(real)) {
        const fs::path name = entry.path().filename();
        if (name == "scenes") continue;
        if (name == "levels") {
            fs::create_directories(assets_ / name);
            for (const auto& level : fs::directory_iterator(entry.path()))
                fs::create_symlink(level.path(), assets_ / name / level.path().filename());
            continue;
        }
        fs::create_directory_symlink(entry.path(), assets_ / name);
    }
    std::string list;
    for (const auto& name : levels) {
        const fs::path fixture = fs::path(GROVE_SOURCE_DIR) / "tests" / "fixtures" / "flow" / (name + ".json");
        // A level may be listed many times but is copied once, as copy_file fails on an existing
        // target; the list still gets an entry for each mention.
        if (!fs::exists(assets_ / "fixture-levels" / (name + ".json"))) {
            fs::create_directories(assets_ / "fixture-levels");
            fs::copy_file(fixture, assets_ / "fixture-levels" / (name + ".json"));
        }
        list += std::string(list.empty() ? "" : ", ") + "{\"template\": \"fixture-levels/" + name + ".json\"}";
    }
    std::string scene = ReadFile(real / "scenes" / "main.json");
    // The number after TimeEndLevel ends at a comma, brace or line end, whichever comes first; 0.5
    // is written as 0.500000.
    if (!ReplaceValue(scene, "\"Levels\": [", "]", list) ||
        !ReplaceValue(scene, "\"TimeEndLevel\": ", ",}\n", std::to_string(timeEndLevel)))
        throw std::runtime_error("main.json: no GameManager Levels and TimeEndLevel to replace");
    WriteFile(assets_ / "scenes" / "main.json", scene);
}

RunEnd GroveDevice::Run(const std::string& script, const fs::path& cwd, std::optional<double> killAfter) const {
    fs::create_directories(cwd);
    const fs::path scriptFile = cwd / "script.txt";
    const fs::path errFile = cwd / "stderr.txt";
    WriteFile(scriptFile, script);
    const std::string data = (work_ / "user").string();
    const std::string assets = assets_.string();
    const std::string scriptPath = scriptFile.string();
    const std::string exe = program_.string();
    // These pointers lead into the strings above, which must stay alive until the spawn; the
    // closing nullptr marks the end.
    std::vector<const char*> argv = {exe.c_str(), "--headless", "--data-dir", data.c_str(), "--assets",
                                     assets.c_str(), "--scene", "scenes/main.json", "--script",
                                     scriptPath.c_str(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The child carries out these actions in the order added, so the error file is opened before
    // the change of folder.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Dumps with relative names land in the run's own folder.
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    // Set in this process and handed down through environ, so the child needs neither a sound
    // device nor a display.
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LANG", "C", 1);

    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    RunEnd end;
    // posix_spawn returns the error number itself. A failed start leaves code at -1 and killed
    // false.
    if (rc != 0) {
        end.errors = "cannot start " + exe + ": " + std::strerror(rc);
        return end;
    }
    int status = 0;
    for (;;) {
        // WNOHANG keeps the wait from blocking, so the deadline can be checked about every half
        // millisecond. The exit is looked at first: a run already found ended is not counted as
        // killed.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (killAfter && elapsed() >= *killAfter) {
            kill(pid, SIGKILL);
            // This wait blocks until the child is gone, so it can write nothing more when the
            // caller opens its files.
            waitpid(pid, &status, 0);
            end.killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    end.seconds = elapsed();
    // Death by a signal not sent here becomes 128 plus its number, as in a shell: SIGSEGV (11)
    // gives 139.
    if (!end.killed) end.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    end.errors = ReadFile(errFile);
    return end;
}

nlohmann::json GroveDevice::StartAndDump(int frames) const {
    const fs::path cwd = work_ / "check";
    // Without this, a dump from an earlier check could pass for the new one.
    fs::remove_all(cwd);
    const RunEnd end = Run("frames " + std::to_string(frames) + "\ndump state.json\n", cwd);
    if (end.killed || end.code != 0) return nullptr;
    return ReadJson(cwd / "state.json");
}

std::vector<fs::path> GroveDevice::DamagedFiles() const {
    std::vector<fs::path> found;
    std::error_code ec;
    // With `ec`, a folder that does not exist gives an empty result instead of an exception.
    for (const auto& entry : fs::directory_iterator(storeFile().parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // SQLite's -wal and -shm companions are left out, so one damaged store counts once.
        if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

}  // namespace grove::crash
