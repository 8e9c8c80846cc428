/*
 * Reads just enough of the picture through stb_image to learn its pixel size, decoding no pixels;
 * a file it does not recognise gives null and a message naming the file.
 */
#include "host/gui/Sprite.h"

#include <stb_image.h>

namespace grove {

std::shared_ptr<Sprite> AssetTraits<Sprite>::Load(const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.c_str(), &w, &h, &channels)) {
        const char* why = stbi_failure_reason();
        error = file.string() + ": not a picture (" + (why ? why : "unreadable") + ")";
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->file = file;
    sprite->width = w;
    sprite->height = h;
    return sprite;
}

}  // namespace grove
