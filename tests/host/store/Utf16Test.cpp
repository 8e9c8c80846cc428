// UTF-8 to and from UTF-16LE against iconv, and what happens to text that is not valid.
#include <gtest/gtest.h>

#include <string>

#include "host/store/Utf16.h"

namespace grove {
namespace {
using Bytes = std::vector<std::uint8_t>;

TEST(Utf16, MatchesIconv) {
    // Expected bytes from: printf '%s' 'aЖ€🌱' | iconv -f UTF-8 -t UTF-16LE | xxd -p
    // (one, two, three and four UTF-8 bytes; the last needs a surrogate pair).
    const std::string text = "aЖ€🌱";
    const Bytes bytes = {0x61, 0x00, 0x16, 0x04, 0xac, 0x20, 0x3c, 0xd8, 0x31, 0xdf};
    EXPECT_EQ(Utf16::EncodeLe(text), bytes);
    EXPECT_EQ(Utf16::DecodeLe(bytes), text);
    EXPECT_TRUE(Utf16::EncodeLe("").empty());
    EXPECT_EQ(Utf16::DecodeLe({}), "");
}

TEST(Utf16, InvalidUtf8BecomesOneReplacementPerOffendingByte) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    const struct {
        std::string in;
        std::string out;
        const char* what;
    } cases[] = {
        {"a\xff" "b", "a" + r + "b", "a byte that starts nothing"},
        {"\x80", r, "a lone continuation byte"},
        {"\xc0\xaf", r + r, "an overlong '/'"},
        {"\xed\xa0\x80", r + r + r, "an encoded surrogate"},
        {"\xf4\x90\x80\x80", r + r + r + r, "past U+10FFFF"},
        {"x\xe2\x82", "x" + r + r, "a sequence cut short"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16::DecodeLe(Utf16::EncodeLe(c.in)), c.out) << c.what;
}

TEST(Utf16, RefusesBytesThatAreNotUtf16) {
    const struct {
        Bytes bytes;
        const char* what;
    } cases[] = {
        {{0x61}, "an odd number of bytes"},
        {{0x3c, 0xd8}, "a high surrogate at the end"},
        {{0x31, 0xdf, 0x61, 0x00}, "a low surrogate first"},
        {{0x3c, 0xd8, 0x61, 0x00}, "a high surrogate before a plain unit"},
        {{0x3c, 0xd8, 0x3c, 0xd8, 0x31, 0xdf}, "two high surrogates"},
    };
    for (const auto& c : cases) EXPECT_FALSE(Utf16::DecodeLe(c.bytes)) << c.what;
}

}  // namespace
}  // namespace grove
