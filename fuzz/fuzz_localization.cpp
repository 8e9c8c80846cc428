// The localization table parser over any text: it must not fail, and every key must give the
// value of the first line that carries it, whatever bytes, carriage returns or blank keys surround it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "host/data/Assets.h"
#include "host/data/Settings.h"
#include "host/data/TextAsset.h"
#include "host/runtime/Shared.h"
#include "localization/LocalizationManager.h"

using namespace grove;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    Settings::Load();
    Settings::Set("language", "en");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    AssetCache::Put(LocalizationManager::kEnglishResource, std::make_shared<TextAsset>(TextAsset{text}));
    SharedInstances::ResetAll();
    const LocalizationManager& manager = LocalizationManager::Shared();

    // The lines walked once more, independently of the parser.
    std::set<std::string_view> seen;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        const std::size_t space = line.find(' ');
        if (space != std::string_view::npos && seen.insert(line.substr(0, space)).second)
            fuzz::Check(manager.GetText(line.substr(0, space)) == line.substr(space + 1),
                        "a key gives the value of its first line");
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    AssetCache::Clear();
    return 0;
}
