// MD5 against md5sum, and the hexadecimal form (lowercase, two digits per byte).
#include <gtest/gtest.h>

#include "host/store/Md5.h"

namespace grove {
namespace {

TEST(Md5, MatchesMd5sum) {
    // Expected values from: printf '%s' TEXT | md5sum
    const struct {
        const char* text;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},  // has bytes below 16: "00", "04"
        {"Grove", "b5b50f0f2a57cb1be73143d5f65a5542"},
        {"ключ0CPTbtc3TBzxsF6Aaeq04kczc3Ulnmu5LHgBcjetrU6k2B8ubK3gStest-device-1", "a6bf0059456044ac4859632ca9877dd6"},
    };
    for (const auto& c : cases) EXPECT_EQ(Md5::Hex(c.text), c.hex) << "'" << c.text << "'";
}

}  // namespace
}  // namespace grove
