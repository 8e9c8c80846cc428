/*
 * Turns typed reads and writes into encrypted text entries in the active PreferenceStore. Each
 * setter formats its value as text, encrypts it and stores it under the hashed name from md5; the
 * getters hash the name again, decrypt and parse, and fall back to the default if a step fails.
 * Both directions take the secret key, DES key and IV from GetConstants, which checks the settings
 * once and keeps the result until a host reset.
 */
#include "persistence/SPlayerPrefs.h"

#include <charconv>
#include <memory>
#include <system_error>

#include "host/data/Settings.h"
#include "host/runtime/Log.h"
#include "host/runtime/Shared.h"
#include "host/store/Base64.h"
#include "host/store/DesCbc.h"
#include "host/store/DeviceId.h"
#include "host/store/Md5.h"
#include "host/store/PreferenceStore.h"
#include "host/store/Utf16.h"

namespace grove {
namespace {
// Built-in values of the three constants that define the stored format; the settings
// store.secretKey, store.key and store.iv (assets/settings.json) carry the same values and may
// replace them. Entries written under one set are readable only under the same set.
constexpr std::string_view kSecretKey = "0CAYkkq1CVstdF4Tkgv08gdrh7Lynar5IXbYxrcveH9i2W4nfR5nP";
constexpr std::string_view kKey = "0f554b96580d9797";
constexpr std::string_view kIv = "46daa26ed92776c3";
// IsSecretKey demands exactly this length, so it must change together with kSecretKey and the
// wording of the refusal in GetConstants.
constexpr std::size_t kSecretKeyLength = 53;

struct Constants {
    std::string secretKey;
    DesCbc::Block key{};
    DesCbc::Block iv{};
};

// Reads two hex digits per byte, so an 8-byte block needs 16 characters; "0f" becomes 15. A
// failure midway leaves the earlier bytes of out already overwritten.
bool ParseBlock(std::string_view hex, DesCbc::Block& out) {
    if (hex.size() != 2 * out.size()) return false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char* first = hex.data() + 2 * i;
        auto [end, ec] = std::from_chars(first, first + 2, out[i], 16);
        // from_chars stops at the first character that is not a digit without an error, so for
        // "1g" only the end check rejects the pair.
        if (ec != std::errc{} || end != first + 2) return false;
    }
    return true;
}

bool IsSecretKey(std::string_view s) {
    if (s.size() != kSecretKeyLength) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

void Refuse(const char* name, const std::string& value, const char* shape) {
    Log::Error("STORE", std::string("setting ") + name + " = '" + value + "' is not " + shape +
                            "; using the built-in value");
}

// Read once, on first use; a host restart (SharedInstances::ResetAll) reads the settings again.
const Constants& GetConstants() {
    static std::unique_ptr<Constants> constants;
    if (constants) return *constants;
    constants = std::make_unique<Constants>();
    SharedInstances::OnReset([] { constants.reset(); });

    constants->secretKey = Settings::GetString("store.secretKey", kSecretKey);
    if (!IsSecretKey(constants->secretKey)) {
        Refuse("store.secretKey", constants->secretKey, "53 ASCII letters and digits");
        constants->secretKey = kSecretKey;
    }
    const struct {
        const char* name;
        std::string_view builtIn;
        DesCbc::Block& block;
    } blocks[] = {{"store.key", kKey, constants->key}, {"store.iv", kIv, constants->iv}};
    for (const auto& b : blocks) {
        const std::string text = Settings::GetString(b.name, b.builtIn);
        if (!ParseBlock(text, b.block)) {
            Refuse(b.name, text, "8 bytes as 16 hexadecimal digits");
            // ParseBlock may have filled part of the block before refusing; parsing the built-in
            // text overwrites all of it.
            ParseBlock(b.builtIn, b.block);
        }
    }
    return *constants;
}

// Integers in full; floats as the shortest text that reads back as the same float. to_chars writes
// a full stop whatever the process locale.
template <class Number>
std::string NumberText(Number value) {
    // The longest integer case, the lowest 64-bit value, takes 20 characters, so 32 are enough and
    // ec needs no check.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

// Whole text only: "12abc", " 12" or "" do not parse. from_chars ignores the process locale.
template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    Number value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range fails too: 3000000000 written by SetLong does not read as an int32. For an
    // integer, "0.5" stops at the full stop and is refused. out keeps its old value on failure.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return false;
    out = value;
    return true;
}
}  // namespace

// The entry name depends on the key, the secret and the device identifier joined in this order; a
// change to any of them makes earlier entries unfindable.
std::string SPlayerPrefs::md5(std::string_view key) {
    const Constants& c = GetConstants();
    std::string text(key);
    text += c.secretKey;
    text += DeviceId::Get();
    return Md5::Hex(text);
}

std::string SPlayerPrefs::encrypt(std::string_view text) {
    const Constants& c = GetConstants();
    return Base64::Encode(DesCbc::Encrypt(Utf16::EncodeLe(text), c.key, c.iv));
}

// Undoes encrypt in reverse order. text is assigned only after the last step succeeds, so a
// failure leaves the caller's string alone.
bool SPlayerPrefs::decrypt(std::string_view stored, std::string& text) {
    const Constants& c = GetConstants();
    auto cipher = Base64::Decode(stored);
    if (!cipher) return false;
    auto plain = DesCbc::Decrypt(*cipher, c.key, c.iv);
    if (!plain) return false;
    auto decoded = Utf16::DecodeLe(*plain);
    if (!decoded) return false;
    text = std::move(*decoded);
    return true;
}

bool SPlayerPrefs::Read(std::string_view key, std::string& text) {
    auto stored = PreferenceStore::Active().GetString(md5(key));
    return stored && decrypt(*stored, text);
}

template <class Number>
Number SPlayerPrefs::ReadNumber(std::string_view key, Number defaultValue) {
    std::string text;
    // Starts as the default and stays so when Read or ParseNumber fails, since neither writes to
    // its output on failure.
    Number value = defaultValue;
    if (Read(key, text)) ParseNumber(text, value);
    return value;
}

void SPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    PreferenceStore::Active().SetString(md5(key), encrypt(value));
}

std::string SPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string text;
    return Read(key, text) ? text : std::string(defaultValue);
}

std::string SPlayerPrefs::GetString(std::string_view key) { return GetString(key, ""); }

// An integer is stored as plain digits without a type mark, so GetLong can read what SetInt wrote.
void SPlayerPrefs::SetInt(std::string_view key, std::int32_t value) { SetString(key, NumberText(value)); }

std::int32_t SPlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return ReadNumber(key, defaultValue);
}

std::int32_t SPlayerPrefs::GetInt(std::string_view key) { return GetInt(key, 0); }

void SPlayerPrefs::SetLong(std::string_view key, std::int64_t value) { SetString(key, NumberText(value)); }

std::int64_t SPlayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    return ReadNumber(key, defaultValue);
}

std::int64_t SPlayerPrefs::GetLong(std::string_view key) { return GetLong(key, 0); }

void SPlayerPrefs::SetFloat(std::string_view key, float value) { SetString(key, NumberText(value)); }

float SPlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return ReadNumber(key, defaultValue); }

float SPlayerPrefs::GetFloat(std::string_view key) { return GetFloat(key, 0.0f); }

// Checks only that the name exists: an entry that no longer decrypts counts here, though the
// getters return the default for it.
bool SPlayerPrefs::HasKey(std::string_view key) { return PreferenceStore::Active().HasKey(md5(key)); }

void SPlayerPrefs::DeleteKey(std::string_view key) { PreferenceStore::Active().DeleteKey(md5(key)); }

void SPlayerPrefs::DeleteAll() { PreferenceStore::Active().DeleteAll(); }

void SPlayerPrefs::Save() { PreferenceStore::Active().Save(); }

}  // namespace grove
