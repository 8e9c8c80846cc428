/*
 * Moves pictures between files and 8-bit RGBA memory through the stb libraries, and reads single
 * pixels as 0 to 1 floats.
 */
#include "host/render/Pixels.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace grove {

ColorRGBA Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return ColorRGBA::Clear();
    // With width 10, pixel (3, 2) is number 23 and starts at byte 92.
    const std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Pixels::WritePng(const std::filesystem::path& file, std::string* why) const {
    if (empty()) {
        if (why) *why = "no picture to write";
        return false;
    }
    // The last argument is the row stride in bytes; rows are packed without padding.
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (why) *why = "cannot write '" + file.string() + "'";
        return false;
    }
    return true;
}

Pixels Pixels::Load(const std::filesystem::path& file, std::string* why) {
    int w = 0, h = 0, channels = 0;
    // The 4 forces RGBA output whatever the file holds; `channels` receives the file's own count.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (why) *why = "cannot read picture '" + file.string() + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return {};
    }
    Pixels p;
    p.width = w;
    p.height = h;
    p.rgba.assign(data, data + std::size_t(w) * std::size_t(h) * 4);
    // The buffer belongs to stb, so it is freed once copied.
    stbi_image_free(data);
    return p;
}

}  // namespace grove
