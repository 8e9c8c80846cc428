// Base64 against the base64 tool, and strict decoding: only what Encode could have written.
#include <gtest/gtest.h>

#include <string>

#include "host/store/Base64.h"

namespace grove {
namespace {
using Bytes = std::vector<std::uint8_t>;
Bytes Of(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(Base64, MatchesTheBase64Tool) {
    // Expected values from: printf '%s' TEXT | base64 -w0 (the last: printf '\x00\xff\xfe\x80\x7f')
    const struct {
        std::string plain;
        const char* text;
    } cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},
        {"foo", "Zm9v"},    {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {std::string("\x00\xff\xfe\x80\x7f", 5), "AP/+gH8="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(Of(c.plain)), c.text);
        EXPECT_EQ(Base64::Decode(c.text), Of(c.plain)) << c.text;
    }
}

TEST(Base64, RefusesAnythingEncodeCouldNotHaveWritten) {
    const char* refused[] = {
        "Zg",         // padding missing
        "Zg=",        // padding short
        "Zm9vYg",     // padding missing after a whole quad
        "Zg===",      // too much padding
        "====",       // padding only
        "Z===",       // three padding characters
        "Zg==Zg==",   // padding in the middle
        "Zm9v\nYmFy", // a line break
        "Zm9v YmFy",  // a space
        " Zm9v",      // leading space
        "Zm9-",       // URL-safe alphabet
        "Zm9_",
        "Zm9$",       // not an alphabet character
        "Zh==",       // bits left over after the last byte must be zero ("Zg==")
        "Zm9=",       // likewise ("Zm8=")
        "\xc3\xa9\xc3\xa9",  // non-ASCII
    };
    for (const char* text : refused) EXPECT_FALSE(Base64::Decode(text)) << "'" << text << "'";
}

}  // namespace
}  // namespace grove
