// The game's texts in the language in force: Russian when the system language is Russian, English
// for every other language. Reads the language once, loads its table once, answers lookups by key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/data/SystemLanguage.h"

namespace grove {

struct TextAsset;

class LocalizationManager {
public:
    // Resource of each language, as a path under the asset root without its ".txt".
    static constexpr const char* kRussianResource = "Localization/RU";
    static constexpr const char* kEnglishResource = "Localization/EN";

    // Reads the system language and loads its table.
    LocalizationManager();

    // Made on the first call and kept for the run (SharedInstance holds it).
    static LocalizationManager& Shared();

    // The text of the first line whose key equals `key` exactly (case-sensitive); " " when none
    // does, so that a widget shows a blank.
    std::string GetText(std::string_view key) const;
    SystemLanguage GetLanguage() const { return selectLanguage; }

private:
    void LoadFiles();
    void ParseTextAsset(const TextAsset& resource);

    SystemLanguage selectLanguage = SystemLanguage::Unknown;
    std::vector<std::string> keys;
    std::vector<std::string> values;
};

}  // namespace grove
