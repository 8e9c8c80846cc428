// DES in CBC mode with PKCS#7 padding over 8-byte blocks: always 1 to 8 bytes of padding, so the
// empty input becomes one block.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace grove {

class DesCbc {
public:
    static constexpr std::size_t kBlock = 8;
    using Block = std::array<std::uint8_t, kBlock>;

    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain, const Block& key, const Block& iv);
    // Nullopt when the input is not a whole, non-zero number of blocks or the padding is not valid
    // PKCS#7 (which is what a wrong key or a tampered entry usually gives).
    static std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> cipher, const Block& key,
                                                            const Block& iv);
};

}  // namespace grove
