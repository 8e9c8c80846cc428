// Where Grove reads and writes: the asset root (read only) and the user's folders, following the
// XDG base directories. Each can be set from the command line so that tests never touch a home.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace grove {

class Paths {
public:
    // Assets: --assets, else $GROVE_ASSETS, else the source tree's assets/ (or ../share/grove next
    // to an installed binary).
    static std::filesystem::path AssetRoot();
    static void SetAssetRoot(std::filesystem::path root);

    // $XDG_DATA_HOME/grove (preference store), $XDG_CONFIG_HOME/grove (settings),
    // $XDG_STATE_HOME/grove (logs, analytics). --data-dir puts all three under one folder.
    static std::filesystem::path DataDir();
    static std::filesystem::path ConfigDir();
    static std::filesystem::path StateDir();
    static void SetUserDir(std::filesystem::path dir);
    static void ResetOverrides();

    // An asset path as written in data ("levels/03.json"), resolved under the asset root. Refuses
    // (nullopt, with a reason) absolute paths and paths that climb out of the root.
    static std::optional<std::filesystem::path> ResolveAsset(std::string_view relative, std::string* why = nullptr);
};

}  // namespace grove
