/*
 * Hashes a byte span with nettle in one pass and spells the digest out as text, high nibble first.
 */
#include "host/store/Md5.h"

#include <nettle/md5.h>

namespace grove {

std::array<std::uint8_t, Md5::kSize> Md5::Digest(std::span<const std::uint8_t> bytes) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), bytes.data());
    std::array<std::uint8_t, kSize> digest{};
    md5_digest(&ctx, digest.size(), digest.data());
    return digest;
}

std::string Md5::Hex(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    auto digest = Digest({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    std::string hex;
    hex.reserve(2 * kSize);
    for (std::uint8_t b : digest) {
        // 0x3a gives '3', then 'a'; `b` is unsigned, so the shift stays within 0 to 15.
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0x0f]);
    }
    return hex;
}

}  // namespace grove
