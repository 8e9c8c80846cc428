// UTF-8 text to and from UTF-16 little-endian bytes, without a byte-order mark.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace grove {

class Utf16 {
public:
    // Characters beyond U+FFFF become surrogate pairs. A byte sequence that is not UTF-8 (a stray
    // byte, an overlong form, an encoded surrogate, a value past U+10FFFF) becomes U+FFFD, one per
    // offending byte, so that the result is always valid UTF-16.
    static std::vector<std::uint8_t> EncodeLe(std::string_view utf8);
    // Nullopt for an odd number of bytes or an unpaired surrogate: such bytes are not UTF-16 text.
    static std::optional<std::string> DecodeLe(std::span<const std::uint8_t> bytes);
};

}  // namespace grove
