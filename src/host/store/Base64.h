// Base64 with the standard alphabet and padding, no line breaks. Decoding is strict: anything that
// Encode could not have produced (whitespace, missing or extra padding, other alphabets, non-zero
// trailing bits) is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace grove {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace grove
