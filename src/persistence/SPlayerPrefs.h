// Encrypted preferences over the host's preference store. Names are hidden behind an MD5 of the
// key name, a salt and the device identifier (so entries cannot be carried to another device);
// values are their text, UTF-16LE, DES-CBC encrypted and written as Base64. A missing or
// unreadable entry reads as the caller's default; nothing is ever reported to the caller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace grove {

class SPlayerPrefs {
public:
    SPlayerPrefs() = delete;

    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static std::string GetString(std::string_view key);

    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static std::int32_t GetInt(std::string_view key);

    static void SetLong(std::string_view key, std::int64_t value);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static std::int64_t GetLong(std::string_view key);

    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue);
    static float GetFloat(std::string_view key);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Every entry of the host store, including those not written through this class.
    static void DeleteAll();
    static void Save();

private:
    static std::string md5(std::string_view key);
    static std::string encrypt(std::string_view text);
    // False when the stored value is not Base64, fails decryption or its padding, or is not UTF-16.
    static bool decrypt(std::string_view stored, std::string& text);
    // The decrypted text under `key`, if there is a readable one.
    static bool Read(std::string_view key, std::string& text);
    // The number under `key`, or defaultValue when there is none or its whole text is not one.
    template <class Number>
    static Number ReadNumber(std::string_view key, Number defaultValue);
};

}  // namespace grove
