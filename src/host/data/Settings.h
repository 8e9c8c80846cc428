// Settings: the game's defaults in assets/settings.json, overridden by the user's
// $XDG_CONFIG_HOME/grove/settings.json, overridden by the command line (--set name=value).
// A bad or missing user file is reported and skipped; the defaults stand.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace grove {

class Settings {
public:
    // Reads the two files again and drops command-line overrides.
    static void Load();
    static void Set(std::string_view name, nlohmann::json value);
    // A dotted name ("store.key") looks inside objects.
    static std::optional<nlohmann::json> Find(std::string_view name);
    static std::string GetString(std::string_view name, std::string_view fallback);
    static double GetNumber(std::string_view name, double fallback);
    static bool GetBool(std::string_view name, bool fallback);
    static void Clear();
};

}  // namespace grove
