#include "localization/LocalizationManager.h"

#include "host/data/TextAsset.h"
#include "host/runtime/Log.h"
#include "host/runtime/Shared.h"

namespace grove {

LocalizationManager::LocalizationManager() : selectLanguage(SystemLocale::Current()) { LoadFiles(); }

LocalizationManager& LocalizationManager::Shared() { return SharedInstance<LocalizationManager>::Get(); }

void LocalizationManager::LoadFiles() {
    const char* path = selectLanguage == SystemLanguage::Russian ? kRussianResource : kEnglishResource;
    std::string error;
    auto resource = AssetCache::Get<TextAsset>(path, error);
    if (!resource) {
        // The player sees blanks rather than a failure; the log says why.
        Log::Error("LOCALE", std::string(path) + ": " + error + "; every text shows blank");
        keys.clear();
        values.clear();
        return;
    }
    ParseTextAsset(*resource);
}

// One entry per line: the key up to the first space, the value after it to the line feed. A
// carriage return before the line feed stays in the value; lines without a space are skipped.
void LocalizationManager::ParseTextAsset(const TextAsset& resource) {
    keys.clear();
    values.clear();
    std::string_view text = resource.text;
    while (true) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        std::size_t space = line.find(' ');
        if (!line.empty() && space != std::string_view::npos) {
            keys.emplace_back(line.substr(0, space));
            values.emplace_back(line.substr(space + 1));
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

std::string LocalizationManager::GetText(std::string_view key) const {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return values[i];
    return " ";
}

}  // namespace grove
