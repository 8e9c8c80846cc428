// A picture for the interface, named by its path under the asset root. Loading checks the file
// and reads its pixel size; the renderer makes the texture from the file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/data/Assets.h"

namespace grove {

class Sprite {
public:
    std::filesystem::path file;
    int width = 0, height = 0;
};

template <>
struct AssetTraits<Sprite> {
    static constexpr const char* name = "sprite";
    static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace grove
