// MD5 digests, and their 32-digit lowercase hexadecimal form (the form stored names take).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace grove {

class Md5 {
public:
    static constexpr std::size_t kSize = 16;

    static std::array<std::uint8_t, kSize> Digest(std::span<const std::uint8_t> bytes);
    // Digest of the bytes of `text` as given (UTF-8 for game text), as two digits per byte, in order.
    static std::string Hex(std::string_view text);
};

}  // namespace grove
