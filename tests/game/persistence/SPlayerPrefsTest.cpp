// The encrypted preferences: the stored format checked against independent tools, reads of every
// type, and everything that must read as the caller's default.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <locale>

#include "game/persistence/PrefsFixture.h"
#include "host/runtime/Log.h"
#include "host/store/Base64.h"
#include "host/store/DesCbc.h"
#include "host/store/Utf16.h"
#include "persistence/SPlayerPrefs.h"

namespace grove {
namespace {
using Prefs = SPlayerPrefs;

// Checks the preferences from two sides: through the typed calls, and through the raw entries of
// the in-memory store below them, where names are hashes and values are Base64 of encrypted
// UTF-16LE text. A value is kept as text whatever type wrote it; a read parses that text and gives
// the caller's default when it cannot. The key, IV and secret are taken from the settings when the
// shared instance is made, so a test that changes them resets the shared instances, while a new
// device identifier counts at once.
class SPlayerPrefsTest : public test::PrefsFixture {
protected:
    // The one stored entry, after a test wrote one key.
    std::pair<std::string, std::string> OnlyEntry() {
        // An EXPECT does not stop the helper, so the empty store is handled separately below;
        // taking the first element of an empty map would be undefined.
        EXPECT_EQ(store->entries().size(), 1u);
        if (store->entries().empty()) return {};
        return *store->entries().begin();
    }
};

// Expected names and values were made with the shell tools on the default settings
// (secretKey 0CPTbtc3TBzxsF6Aaeq04kczc3Ulnmu5LHgBcjetrU6k2B8ubK3gS, key 0f554b96580d9797,
// iv 46daa26ed92776c3) and the device identifier test-device-1:
//   name:  printf '%s' "KEY${secretKey}test-device-1" | md5sum
//   value: printf '%s' "TEXT" | iconv -f UTF-8 -t UTF-16LE
//              | openssl enc -des-cbc -K 0f554b96580d9797 -iv 46daa26ed92776c3 -provider legacy -provider default
//              | base64 -w0
TEST_F(SPlayerPrefsTest, StoredNamesAndValuesMatchTheShellTools) {
    // The name depends on the key, the secret and the device but not on the value, so all the
    // "Session" rows share it.
    constexpr const char* kSession = "d9779d52272ad6e6b28a581902099933";  // "Session"
    // The lengths can be worked out by hand. "7" is 2 bytes in UTF-16, padded to one block of 8,
    // which is 12 Base64 characters. The smallest long has 20 characters, so 40 bytes, padded to
    // 48, which is 64 characters.
    const struct {
        const char* what;
        std::function<void()> write;
        const char* name;
        const char* value;
    } cases[] = {
        {"SetInt 7", [] { Prefs::SetInt("Session", 7); }, kSession, "5UJFlUgcFbU="},
        {"SetInt -5", [] { Prefs::SetInt("Session", -5); }, kSession, "A3x3pNXGPw8="},
        {"SetLong min", [] { Prefs::SetLong("Session", std::numeric_limits<std::int64_t>::min()); }, kSession,
         "WGBU6LowHEX4VzNrSBthuZvifycYdmV7m4Ghn6XWfHBNltcpMww49ZRP97wzdwIw"},
        {"SetFloat 0.5", [] { Prefs::SetFloat("Session", 0.5f); }, kSession, "wPt/5dbAO8k="},
        {"empty text: one block of padding, 12 characters", [] { Prefs::SetString("Session", ""); }, kSession,
         "R8eDvK1Wm1I="},
        {"Cyrillic key, text with a surrogate pair", [] { Prefs::SetString("ключ", "Привет 🌱"); },
         "a6bf0059456044ac4859632ca9877dd6", "kVAL48a2xBaHeIlyYh7SiJDYzHZ4Szfb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // OnlyEntry expects a single entry, and the Cyrillic row uses another name, so the store
        // is emptied before each write.
        store->DeleteAll();
        c.write();
        EXPECT_EQ(OnlyEntry(), std::make_pair(std::string(c.name), std::string(c.value)));
    }
}

TEST_F(SPlayerPrefsTest, ConstantsComeFromSettingsAndABadShapeFallsBackToTheBuiltIn) {
    Settings::Set("store.key", "0011223344556677");
    // The settings alone do not reach an instance that has already read its constants; after the
    // reset the next call reads the new key.
    SharedInstances::ResetAll();
    Prefs::SetInt("Session", 7);
    // printf '%s' 7 | iconv -t UTF-16LE | openssl enc -des-cbc -K 0011223344556677 -iv 46daa26ed92776c3 ... | base64
    EXPECT_EQ(OnlyEntry().second, "FSBaBo9XXEY=");

    // The rows break the shape in different ways: too few hex digits, a character that is not hex,
    // too many digits, a secret that is too short, and one of the right length with a character
    // that is not allowed.
    const std::pair<const char*, const char*> bad[] = {
        {"store.key", "0011"}, {"store.key", "zz11223344556677"}, {"store.iv", "46daa26ed92776c3ff"},
        {"store.secretKey", "too short"}, {"store.secretKey", "0CPTbtc3TBzxsF6Aaeq04kczc3Ulnmu5LHgBcjetrU6k2B8ubK3g!"}};
    for (const auto& [name, value] : bad) {
        SCOPED_TRACE(std::string(name) + " = " + value);
        // Loading drops the bad value of the row before, and the device identifier with it, so the
        // identifier is set again before the row's own value.
        Settings::Load();
        Settings::Set("store.deviceId", kDevice);
        Settings::Set(name, value);
        SharedInstances::ResetAll();
        store->DeleteAll();
        // The constants are read at the first use after the reset, so the message about the bad
        // one appears during this write.
        Log::StartCapture();
        Prefs::SetInt("Session", 7);
        auto lines = Log::StopCapture();
        // The same name and value as under the built-in constants, which shows that the bad
        // setting had no part in either.
        EXPECT_EQ(OnlyEntry(), std::make_pair(std::string("d9779d52272ad6e6b28a581902099933"), std::string("5UJFlUgcFbU=")));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(name), std::string::npos) << lines[0].text;
    }
}

TEST_F(SPlayerPrefsTest, NeverWrittenKeyReadsAsEveryDefault) {
    EXPECT_FALSE(Prefs::HasKey("absent"));
    EXPECT_EQ(Prefs::GetString("absent", "d"), "d");
    // Without a default from the caller, text reads as empty and the numbers below as zero.
    EXPECT_EQ(Prefs::GetString("absent"), "");
    EXPECT_EQ(Prefs::GetInt("absent", 9), 9);
    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    EXPECT_EQ(Prefs::GetLong("absent", -9), -9);
    EXPECT_EQ(Prefs::GetLong("absent"), 0);
    EXPECT_EQ(Prefs::GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetFloat("absent"), 0.0f);
}

TEST_F(SPlayerPrefsTest, ReadsByTypeWhateverTypeWroteTheEntry) {
    // Each row stores a text and reads it back as int, long and float (defaults 3, 4, 5.5).
    const struct {
        // The whole text has to be a number, so "12abc" and " 12" give the defaults and not 12.
        // Each type also has its own range: 2147483648 is one past the largest int, so it reads as
        // 3 there but as itself for long. The three defaults differ, which shows that each getter
        // returns its own.
        std::string text;
        std::int32_t asInt;
        std::int64_t asLong;
        float asFloat;
    } cases[] = {
        {"7", 7, 7, 7.0f},
        {"-5", -5, -5, -5.0f},
        {"abc", 3, 4, 5.5f},
        {"", 3, 4, 5.5f},
        {"12abc", 3, 4, 5.5f},
        {" 12", 3, 4, 5.5f},
        {"12 ", 3, 4, 5.5f},
        {"0x10", 3, 4, 5.5f},
        {"2147483647", 2147483647, 2147483647, 2147483647.0f},
        {"-2147483648", INT32_MIN, INT32_MIN, -2147483648.0f},
        {"2147483648", 3, 2147483648LL, 2147483648.0f},  // past int
        {"9223372036854775808", 3, 4, 9223372036854775808.0f},  // past long
        {"0.5", 3, 4, 0.5f},
        {"-0.25", 3, 4, -0.25f},
        {"1e3", 3, 4, 1000.0f},
        {"0,5", 3, 4, 5.5f},  // a decimal comma is not a number here
        {"1e60", 3, 4, 5.5f},  // past float
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        Prefs::SetString("k", c.text);
        // The text comes back unchanged even where no number can be read from it, so the defaults
        // below come from parsing and not from a missing entry.
        EXPECT_EQ(Prefs::GetString("k", "default"), c.text);
        EXPECT_EQ(Prefs::GetInt("k", 3), c.asInt);
        EXPECT_EQ(Prefs::GetLong("k", 4), c.asLong);
        EXPECT_EQ(Prefs::GetFloat("k", 5.5f), c.asFloat);
    }
    Prefs::SetInt("k", 7);
    EXPECT_EQ(Prefs::GetString("k"), "7");
    Prefs::SetLong("k", std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Prefs::GetLong("k"), std::numeric_limits<std::int64_t>::max());
    // The value is not cut down to its low 32 bits, which would give -1; out of range means the
    // default.
    EXPECT_EQ(Prefs::GetInt("k", 3), 3);
}

TEST_F(SPlayerPrefsTest, FloatsReadBackExactly) {
    for (float f : {0.5f, -0.0f, 0.1f, 1.0f / 3.0f, 123456.789f, 1e-30f, 3.4e38f,
                    std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()}) {
        // The default 42 is none of the listed values, so a text that failed to parse could not
        // pass as a round trip.
        Prefs::SetFloat("f", f);
        EXPECT_EQ(Prefs::GetFloat("f", 42.0f), f) << Prefs::GetString("f");
        // Minus zero equals zero in a comparison, so the sign is checked on its own.
        EXPECT_EQ(std::signbit(Prefs::GetFloat("f", 42.0f)), std::signbit(f));
    }
    Prefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    // NaN is unequal even to itself, so it cannot be checked with EXPECT_EQ like the others.
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("f", 42.0f)));
}

TEST_F(SPlayerPrefsTest, EmptyStringIsAnEntryNotAbsence) {
    Prefs::SetString("e", "");
    EXPECT_TRUE(Prefs::HasKey("e"));
    EXPECT_EQ(Prefs::GetString("e", "not empty"), "");
    // Empty text still encrypts to one 8-byte block of padding, and 8 bytes make 12 Base64
    // characters.
    EXPECT_EQ(OnlyEntry().second.size(), 12u);
}

TEST_F(SPlayerPrefsTest, HandAlteredEntriesReadAsDefaults) {
    // The same bytes as the built-in key and IV, so that what is sealed here can be decrypted by
    // the code under test.
    const DesCbc::Block key = {0x0f, 0x55, 0x4b, 0x96, 0x58, 0x0d, 0x97, 0x97};
    const DesCbc::Block iv = {0x46, 0xda, 0xa2, 0x6e, 0xd9, 0x27, 0x76, 0xc3};
    // Encrypts raw bytes without the step from text to UTF-16, which makes it possible to store
    // well-encrypted content that is not valid text.
    auto sealed = [&](std::vector<std::uint8_t> plain) { return Base64::Encode(DesCbc::Encrypt(plain, key, iv)); };
    // The rows fail at successive stages of reading: Base64, block length, padding, then UTF-16.
    // The last two decrypt well, but three bytes are one and a half UTF-16 units, and 3c d8 is the
    // unit D83C, a high surrogate with no low one after it.
    const struct {
        const char* what;
        std::string stored;
    } cases[] = {
        {"not Base64 at all", "hello, world"},
        {"padding removed", "5UJFlUgcFbU"},
        {"a line break inside", "5UJFlUgc\nFbU="},
        {"empty", ""},
        {"seven bytes, not a block", Base64::Encode(std::vector<std::uint8_t>(7, 1))},
        // Both fail the padding check: `base64 -d | openssl enc -d -des-cbc ...` says "bad decrypt".
        {"a letter changed", "5UJFlUhcFbU="},
        {"a whole block changed", "AAAAAAAAAAA="},
        {"a non-canonical last letter", "5UJFlUgcFbV="},
        {"valid DES, odd number of bytes", sealed({'7', 0, '1'})},
        {"valid DES, lone surrogate", sealed({0x3c, 0xd8})},
    };
    Prefs::SetInt("Session", 7);
    // A real write supplies the hashed name, so the altered values can be put straight into the
    // store under it.
    const std::string name = OnlyEntry().first;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store->SetString(name, c.stored);
        EXPECT_TRUE(Prefs::HasKey("Session")) << "the entry is there, only unreadable";
        // The default -1 differs from the 7 written earlier, so a stale value would be noticed.
        EXPECT_EQ(Prefs::GetInt("Session", -1), -1);
        EXPECT_EQ(Prefs::GetString("Session", "default"), "default");
    }
}

TEST_F(SPlayerPrefsTest, NamesAreCaseSensitive) {
    Prefs::SetInt("Level", 1);
    Prefs::SetInt("level", 2);
    // Case is kept when the name is hashed, so the two spellings are separate entries and deleting
    // one leaves the other.
    EXPECT_EQ(store->entries().size(), 2u);
    EXPECT_EQ(Prefs::GetInt("Level"), 1);
    EXPECT_EQ(Prefs::GetInt("level"), 2);
    Prefs::DeleteKey("level");
    EXPECT_FALSE(Prefs::HasKey("level"));
    EXPECT_EQ(Prefs::GetInt("Level"), 1);
}

TEST_F(SPlayerPrefsTest, AnotherDeviceIdentifierReachesNoEarlierEntry) {
    Prefs::SetInt("Session", 7);
    Prefs::SetString("name", "x");
    store->SetString("written-by-someone-else", "y");
    // No reset of the shared instances here: the identifier takes part in the entry's name on the
    // next call.
    Settings::Set("store.deviceId", "test-device-2");
    EXPECT_FALSE(Prefs::HasKey("Session"));
    EXPECT_EQ(Prefs::GetInt("Session", -1), -1);
    EXPECT_EQ(Prefs::GetString("name", "d"), "d");
    // The new write goes under a new name and leaves the 7 of the first identifier where it was.
    Prefs::SetInt("Session", 8);
    // printf '%s' "Session${secretKey}test-device-2" | md5sum
    EXPECT_EQ(store->GetString("c4338c54c8cd7180384305068e4d12a5").has_value(), true);
    // Four: two from the first identifier, one put in directly, and one from the second
    // identifier.
    EXPECT_EQ(store->entries().size(), 4u) << "the old entries stay";
    Prefs::DeleteAll();
    EXPECT_TRUE(store->entries().empty()) << "every entry goes, whoever wrote it";
}

// Generates a decimal-comma locale into a scratch folder (localedef needs no root for that), and
// puts it in force for both C and C++ formatting.
bool UseDecimalCommaLocale() {
    // Returns false when the locale cannot be generated or put in force, and the caller then skips
    // its test.
    const auto dir = Paths::DataDir() / "locales";
    std::filesystem::create_directories(dir);
    const std::string cmd = "localedef -i ru_RU -f UTF-8 '" + (dir / "ru_RU.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return false;
    // glibc looks in LOCPATH for locales, so it must be set before setlocale asks for the new one.
    setenv("LOCPATH", dir.c_str(), 1);
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8")) return false;
    // setlocale covers the C functions; C++ streams take their format from the global std::locale,
    // so it is set as well.
    std::locale::global(std::locale("ru_RU.UTF-8"));
    return true;
}

TEST_F(SPlayerPrefsTest, FloatTextUsesAFullStopUnderADecimalCommaLocale) {
    if (!UseDecimalCommaLocale()) GTEST_SKIP() << "localedef could not make ru_RU.UTF-8 here";
    char probe[16];
    // snprintf follows the C locale, so "0,5" here proves that the comma is in force; otherwise
    // the test could pass without testing anything.
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    const std::string cText = probe;
    Prefs::SetFloat("f", 0.5f);
    const std::string text = Prefs::GetString("f");
    const float back = Prefs::GetFloat("f", 9.0f);
    // Stored as text to test parsing apart from formatting: a reader that followed the locale
    // would not take the full stop as the decimal sign.
    Prefs::SetString("g", "1.25");
    const float parsed = Prefs::GetFloat("g", 9.0f);
    // The results are already in local variables, so the locale can be put back before any check.
    // A failing ASSERT leaves the function at once and would otherwise leave the comma in force
    // for later tests.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");

    ASSERT_EQ(cText, "0,5") << "the locale is in force";
    EXPECT_EQ(text, "0.5");
    EXPECT_EQ(back, 0.5f);
    EXPECT_EQ(parsed, 1.25f);
}

}  // namespace
}  // namespace grove

#if defined(__SANITIZE_ADDRESS__)
// glibc's newlocale keeps a copy of LOCPATH that it never frees; that is not ours to fix.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }
#endif
