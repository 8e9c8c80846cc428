// An RGBA picture in memory, top row first: what a screenshot reads back, and what a texture is
// made from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/runtime/Math.h"

namespace grove {

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    bool empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top.
    ColorRGBA At(int x, int y) const;

    bool WritePng(const std::filesystem::path& file, std::string* why = nullptr) const;
    // PNG, JPEG and the other formats stb_image reads; empty, with a reason, on failure.
    static Pixels Load(const std::filesystem::path& file, std::string* why = nullptr);
};

}  // namespace grove
