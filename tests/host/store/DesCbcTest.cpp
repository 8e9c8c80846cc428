// DES-CBC with PKCS#7 padding against OpenSSL, and the padding check on decryption.
#include <gtest/gtest.h>

#include <string>

#include "host/store/DesCbc.h"

namespace grove {
namespace {
using Bytes = std::vector<std::uint8_t>;
constexpr DesCbc::Block kKey = {0x13, 0x34, 0x57, 0x79, 0x9b, 0xbc, 0xdf, 0xf1};
constexpr DesCbc::Block kIv = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};

Bytes Of(std::string_view s) { return Bytes(s.begin(), s.end()); }

Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

TEST(DesCbc, MatchesOpenssl) {
    // Expected values from:
    //   printf '%s' TEXT | openssl enc -des-cbc -K 133457799bbcdff1 -iv 0001020304050607
    //       -provider legacy -provider default | xxd -p     (one line)
    const struct {
        const char* plain;
        const char* cipher;
    } cases[] = {
        {"", "67d24af8bfcfa1f3"},  // one block of padding only
        {"Grove tree", "1ad01bffb7f1a0b93cf59185ef9027a1"},
        {"16 bytes exactly", "8976f9ff8dda28bdf468dfb4a1e9e42b375f69054eeafa2a"},  // a whole block of padding
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesCbc::Encrypt(Of(c.plain), kKey, kIv), FromHex(c.cipher)) << "'" << c.plain << "'";
        EXPECT_EQ(DesCbc::Decrypt(FromHex(c.cipher), kKey, kIv), Of(c.plain)) << "'" << c.plain << "'";
    }
}

TEST(DesCbc, PadsEveryLengthToTheNextWholeBlock) {
    for (std::size_t n = 0; n <= 17; ++n) {
        Bytes plain(n, static_cast<std::uint8_t>(n));
        Bytes cipher = DesCbc::Encrypt(plain, kKey, kIv);
        EXPECT_EQ(cipher.size(), (n / 8 + 1) * 8) << n;
        EXPECT_EQ(DesCbc::Decrypt(cipher, kKey, kIv), plain) << n;
    }
}

TEST(DesCbc, RefusesWhatIsNotWholeBlocksWithValidPadding) {
    const Bytes one = DesCbc::Encrypt({}, kKey, kIv);  // decrypts to 08 08 08 08 08 08 08 08
    // In CBC the first block's plaintext is XORed with the iv, so changing the iv sets exactly the
    // padding bytes the decryption sees.
    auto withIv = [&](std::size_t at, std::uint8_t decryptsTo) {
        DesCbc::Block iv = kIv;
        iv[at] ^= 0x08 ^ decryptsTo;
        return DesCbc::Decrypt(one, kKey, iv);
    };
    EXPECT_FALSE(DesCbc::Decrypt({}, kKey, kIv)) << "no block at all";
    EXPECT_FALSE(DesCbc::Decrypt(Bytes(7), kKey, kIv)) << "less than a block";
    Bytes nine = one;
    nine.push_back(0);
    EXPECT_FALSE(DesCbc::Decrypt(nine, kKey, kIv)) << "a block and a byte";
    EXPECT_FALSE(withIv(7, 0x00)) << "pad length 0";
    EXPECT_FALSE(withIv(7, 0x09)) << "pad length beyond a block";
    EXPECT_FALSE(withIv(0, 0x07)) << "pad bytes that differ";
    // The check is on form only: a last byte of 01 is valid padding, and seven bytes come out.
    EXPECT_EQ(withIv(7, 0x01), Bytes(7, 0x08));
    DesCbc::Block otherKey = kKey;
    otherKey[0] ^= 0x10;
    EXPECT_FALSE(DesCbc::Decrypt(one, otherKey, kIv)) << "another key";
}

}  // namespace
}  // namespace grove
