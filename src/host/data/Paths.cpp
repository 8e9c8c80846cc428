/*
 * Decides which folders the program reads and writes. Asset and user folders each have a
 * process-wide override that wins over the environment; without one, the environment is read again
 * at each call. ResolveAsset turns a path from data into one under the current asset root, judging
 * it by its text without looking at the disk.
 */
#include "host/data/Paths.h"

#include <cstdlib>

namespace grove {
namespace fs = std::filesystem;
namespace {
std::optional<fs::path> asset_override;
std::optional<fs::path> user_override;

fs::path FromEnv(const char* xdg, const char* fallback) {
    // A relative or empty value is ignored as if unset, as the XDG rules ask, and the folder under
    // HOME is used.
    if (const char* v = std::getenv(xdg); v && *v == '/') return fs::path(v) / "grove";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / fallback / "grove";
}

// The assets of an installed program, beside its bin folder; looked up once, since the program
// does not move while it runs and every asset path goes through here.
const std::optional<fs::path>& InstalledRoot() {
    static const std::optional<fs::path> root = []() -> std::optional<fs::path> {
        std::error_code ec;
        fs::path self = fs::read_symlink("/proc/self/exe", ec);
        if (ec) return std::nullopt;
        // Two steps up from the binary: /opt/x/bin/game gives /opt/x/share/grove.
        fs::path installed = self.parent_path().parent_path() / "share" / "grove";
        // The settings file must be there for the folder to count; otherwise AssetRoot falls
        // through to the root fixed at build time.
        if (fs::exists(installed / "settings.json", ec)) return installed;
        return std::nullopt;
    }();
    return root;
}
}  // namespace

fs::path Paths::AssetRoot() {
    if (asset_override) return *asset_override;
    if (const char* v = std::getenv("GROVE_ASSETS"); v && *v) return fs::path(v);
    if (const auto& installed = InstalledRoot()) return *installed;
    return fs::path(GROVE_ASSET_ROOT);
}

void Paths::SetAssetRoot(fs::path root) { asset_override = std::move(root); }

// An override gets plain subfolders, with no "grove" level: /t gives /t/data.
fs::path Paths::DataDir() { return user_override ? *user_override / "data" : FromEnv("XDG_DATA_HOME", ".local/share"); }
fs::path Paths::ConfigDir() { return user_override ? *user_override / "config" : FromEnv("XDG_CONFIG_HOME", ".config"); }
fs::path Paths::StateDir() { return user_override ? *user_override / "state" : FromEnv("XDG_STATE_HOME", ".local/state"); }
void Paths::SetUserDir(fs::path dir) { user_override = std::move(dir); }
void Paths::ResetOverrides() {
    asset_override.reset();
    user_override.reset();
}

std::optional<fs::path> Paths::ResolveAsset(std::string_view relative, std::string* why) {
    fs::path rel(relative);
    if (relative.empty()) {
        if (why) *why = "empty asset path";
        return std::nullopt;
    }
    if (rel.is_absolute()) {
        if (why) *why = "asset path '" + std::string(relative) + "' is absolute; write it relative to the asset root";
        return std::nullopt;
    }
    int depth = 0;
    // Normalizing first folds inner steps, so "a/../b" is just "b" and passes, while "a/../../b"
    // becomes "../b" and takes depth to -1.
    for (const auto& part : rel.lexically_normal()) {
        if (part == "..") --depth;
        else if (part != "." && !part.empty()) ++depth;
        if (depth < 0) {
            if (why) *why = "asset path '" + std::string(relative) + "' leaves the asset root";
            return std::nullopt;
        }
    }
    return AssetRoot() / rel.lexically_normal();
}

}  // namespace grove
