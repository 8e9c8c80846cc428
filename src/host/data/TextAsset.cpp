/*
 * Reads a whole text file into memory, returning null with a message in `error` when it cannot be
 * opened.
 */
#include "host/data/TextAsset.h"

#include <fstream>
#include <iterator>

namespace grove {

std::shared_ptr<TextAsset> AssetTraits<TextAsset>::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    std::filesystem::path path = file;
    // The name as given wins; ".txt" is added only when no such regular file exists.
    if (!std::filesystem::is_regular_file(path, ec)) path += ".txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return nullptr;
    }
    auto asset = std::make_shared<TextAsset>();
    asset->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (asset->text.starts_with("\xEF\xBB\xBF")) asset->text.erase(0, 3);
    return asset;
}

}  // namespace grove
