#include "host/store/Base64.h"

#include <nettle/base64.h>

namespace grove {
namespace {
bool InAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    // nettle skips whitespace and would take padding in the middle, so the shape is checked first:
    // whole quads, the alphabet only, and at most two '=' at the very end.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (!InAlphabet(text[i])) return std::nullopt;

    std::vector<std::uint8_t> bytes(BASE64_DECODE_LENGTH(text.size()));
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::size_t written = bytes.size();
    if (!base64_decode_update(&ctx, &written, bytes.data(), text.size(), text.data())) return std::nullopt;
    // Final refuses a stream that stopped mid-quad or left non-zero bits after the last byte.
    if (!base64_decode_final(&ctx)) return std::nullopt;
    bytes.resize(written);
    return bytes;
}

}  // namespace grove
