#include "host/store/DesCbc.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

namespace grove {
namespace {
// nettle's CBC helpers take a generic block function; these have exactly its type, so no function
// pointer cast is needed.
void EncryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void DecryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

des_ctx Schedule(const DesCbc::Block& key) {
    des_ctx ctx;
    // Parity bits are ignored and weak keys are refused with 0, yet the schedule is still set up
    // and the cipher still standard DES; the key is configuration, so it is used as given.
    (void)des_set_key(&ctx, key.data());
    return ctx;
}
}  // namespace

std::vector<std::uint8_t> DesCbc::Encrypt(std::span<const std::uint8_t> plain, const Block& key, const Block& iv) {
    const std::size_t pad = kBlock - plain.size() % kBlock;
    std::vector<std::uint8_t> buffer(plain.begin(), plain.end());
    buffer.insert(buffer.end(), pad, static_cast<std::uint8_t>(pad));
    des_ctx ctx = Schedule(key);
    Block chain = iv;  // cbc_encrypt advances the vector in place
    cbc_encrypt(&ctx, EncryptBlocks, kBlock, chain.data(), buffer.size(), buffer.data(), buffer.data());
    return buffer;
}

std::optional<std::vector<std::uint8_t>> DesCbc::Decrypt(std::span<const std::uint8_t> cipher, const Block& key,
                                                         const Block& iv) {
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    std::vector<std::uint8_t> buffer(cipher.size());
    des_ctx ctx = Schedule(key);
    Block chain = iv;
    cbc_decrypt(&ctx, DecryptBlocks, kBlock, chain.data(), cipher.size(), buffer.data(), cipher.data());
    const std::uint8_t pad = buffer.back();
    if (pad < 1 || pad > kBlock) return std::nullopt;
    for (std::size_t i = buffer.size() - pad; i < buffer.size(); ++i)
        if (buffer[i] != pad) return std::nullopt;
    buffer.resize(buffer.size() - pad);
    return buffer;
}

}  // namespace grove
