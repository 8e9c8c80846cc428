// Decoding of stored preference values (Base64, DES-CBC, UTF-16LE, then the typed value) over any
// entry a damaged or edited store could hold. The first input byte picks what the rest is:
//   0: the stored text itself, as it would sit in the store;
//   1: plaintext bytes, encrypted with the store's key first, so that runs reach the UTF-16 and
//      number decoding that random ciphertext seldom gets past;
//   2: text that the game writes, which must read back.
// Nothing may fail, and a read gives either the default or a faithful decoding.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzCheck.h"
#include "host/data/Settings.h"
#include "host/runtime/Shared.h"
#include "host/store/Base64.h"
#include "host/store/DesCbc.h"
#include "host/store/MemoryPreferenceStore.h"
#include "host/store/Utf16.h"
#include "persistence/SPlayerPrefs.h"

using namespace grove;

namespace {
constexpr const char* kKey = "Level";

MemoryPreferenceStore* store = nullptr;
std::string entryName;  // the hidden name under which kKey is kept
DesCbc::Block key{}, iv{};

// The stored text, or nothing when reads give the default (any text could be a sentinel, so two
// defaults are asked for).
std::optional<std::string> Read() {
    std::string a = SPlayerPrefs::GetString(kKey, "a");
    if (a != SPlayerPrefs::GetString(kKey, "b")) return std::nullopt;
    return a;
}

// The whole text as a number of that type, as a typed read must take it.
template <class Number>
bool Whole(const std::string& text, Number& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

template <class Number>
void CheckTyped(Number got, const std::optional<std::string>& read, Number fallback, const char* what) {
    Number want{};
    if (!read || !Whole(*read, want)) want = fallback;
    fuzz::Check(got == want || (got != got && want != want), what);
}

DesCbc::Block Hex(const std::string& text) {
    DesCbc::Block block{};
    for (std::size_t i = 0; i < block.size(); ++i) std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, block[i], 16);
    return block;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    Settings::Load();
    Settings::Set("store.deviceId", "fuzz-device");
    key = Hex(Settings::GetString("store.key", ""));
    iv = Hex(Settings::GetString("store.iv", ""));
    store = static_cast<MemoryPreferenceStore*>(PreferenceStore::SetActive(std::make_unique<MemoryPreferenceStore>()));
    SPlayerPrefs::SetString(kKey, "");
    fuzz::Check(store->entries().size() == 1, "one entry after one write");
    entryName = store->entries().begin()->first;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0] % 3;
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    const std::string text(bytes.begin(), bytes.end());

    if (mode == 2) {
        SPlayerPrefs::SetString(kKey, text);
        const auto back = Read();
        fuzz::Check(back.has_value(), "a written text reads back");
        auto utf16 = Utf16::DecodeLe(Utf16::EncodeLe(text));
        fuzz::Check(utf16 && *back == *utf16, "a written text reads back as its UTF-16 form");
        return 0;
    }

    store->SetString(entryName, mode == 0 ? text : Base64::Encode(DesCbc::Encrypt(bytes, key, iv)));
    const auto read = Read();
    if (mode == 1) {
        auto decoded = Utf16::DecodeLe(bytes);
        fuzz::Check(read == decoded, "readable UTF-16 reads as its text, anything else as the default");
        if (decoded) fuzz::Check(Utf16::EncodeLe(*read) == bytes, "UTF-16 text decodes without loss");
    }

    // The typed reads: the default unless the whole text is a number of that type.
    CheckTyped(SPlayerPrefs::GetInt(kKey, -7), read, std::int32_t{-7}, "an int reads as itself or the default");
    CheckTyped(SPlayerPrefs::GetLong(kKey, -7), read, std::int64_t{-7}, "a long reads as itself or the default");
    CheckTyped(SPlayerPrefs::GetFloat(kKey, 0.5f), read, 0.5f, "a float reads as itself or the default");
    return 0;
}
