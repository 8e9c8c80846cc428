// One device for the real grove program: an asset root made from the game's own assets with a
// main scene whose level list is replaced, a user folder, and runs of grove on scenario scripts
// that may be cut short with SIGKILL, as a phone kills an app.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace grove::crash {

// How a run of grove ended.
struct RunEnd {
    bool killed = false;  // SIGKILL from us before it ended by itself
    int code = -1;        // exit code when it ended by itself
    double seconds = 0;   // wall time
    std::string errors;   // its standard error
};

class GroveDevice {
public:
    // `work` is emptied and made; the levels are fixture file names (tests/fixtures/flow/NAME.json).
    GroveDevice(std::filesystem::path work, const std::vector<std::string>& levels, float timeEndLevel);

    static void SetProgram(const std::filesystem::path& grove) { program_ = std::filesystem::absolute(grove); }

    // Runs grove on `script` (written to a file) with the working folder `cwd`; it is killed after
    // `killAfter` wall seconds if it has not ended by then.
    RunEnd Run(const std::string& script, const std::filesystem::path& cwd,
               std::optional<double> killAfter = std::nullopt) const;

    // A started app's dump (`frames` frames played first), or null when the run failed.
    nlohmann::json StartAndDump(int frames = 2) const;

    const std::filesystem::path& work() const { return work_; }
    std::filesystem::path storeFile() const { return work_ / "user" / "data" / "prefs.db"; }
    // Files the store moved aside as damaged.
    std::vector<std::filesystem::path> DamagedFiles() const;

private:
    std::filesystem::path work_;
    std::filesystem::path assets_;
    static inline std::filesystem::path program_;
};

// The JSON document in `file`, or null when it is missing or not whole (a run killed mid-write).
nlohmann::json ReadJson(const std::filesystem::path& file);

}  // namespace grove::crash
