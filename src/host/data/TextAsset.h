// A text resource: a UTF-8 file under the asset root, named by its path without the ".txt"
// ("Localization/EN" is assets/Localization/EN.txt). A leading byte-order mark is dropped.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/data/Assets.h"

namespace grove {

struct TextAsset {
    std::string text;
};

template <>
struct AssetTraits<TextAsset> {
    static constexpr const char* name = "text resource";
    static std::shared_ptr<TextAsset> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace grove
