/*
 * Works out which language to use, from the "language" setting or from the locale variables.
 * Current asks Settings first and goes on to FromEnvironment when the setting is empty, "system"
 * or unrecognised. Both routes end in FromLocaleName, which cuts a locale name down to its
 * language code and looks it up in kCodes; Code searches the same table the other way.
 * FromEnvironment takes its lookup function as a parameter, so it can run on variables other than
 * the process's own.
 */
#include "host/data/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "host/data/Settings.h"
#include "host/runtime/Log.h"

namespace grove {
namespace {

struct CodeEntry {
    const char* code;
    SystemLanguage language;
};
constexpr CodeEntry kCodes[] = {
    {"be", SystemLanguage::Belarusian}, {"zh", SystemLanguage::Chinese},   {"cs", SystemLanguage::Czech},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},   {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"it", SystemLanguage::Italian},   {"ja", SystemLanguage::Japanese},
    {"kk", SystemLanguage::Kazakh},     {"ko", SystemLanguage::Korean},    {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},   {"es", SystemLanguage::Spanish},
    {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
};

bool IsNeutral(std::string_view locale) { return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C."); }

}  // namespace

SystemLanguage SystemLocale::FromLocaleName(std::string_view name) {
    std::string code;
    for (char c : name) {
        // Territory, encoding and modifier are cut off, so "uk_UA.UTF-8" and "UK-ua" both become
        // "uk". What remains must equal a table code in full: "rus" gives Unknown.
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const auto& e : kCodes)
        if (code == e.code) return e.language;
    return SystemLanguage::Unknown;
}

SystemLanguage SystemLocale::FromEnvironment(const GetEnv& getenv) {
    auto get = [&](const char* name) -> std::string_view {
        const char* v = getenv(name);
        return v ? std::string_view(v) : std::string_view();
    };
    // A variable set to nothing counts as unset, so an empty LC_ALL still lets LC_MESSAGES or LANG
    // decide.
    std::string_view locale = get("LC_ALL");
    if (locale.empty()) locale = get("LC_MESSAGES");
    if (locale.empty()) locale = get("LANG");
    // LANGUAGE is a preference list ("uk:ru:en") that gettext honours only under a real locale.
    if (std::string_view list = get("LANGUAGE"); !list.empty() && !IsNeutral(locale)) {
        while (!list.empty()) {
            std::size_t colon = list.find(':');
            std::string_view first = list.substr(0, colon);
            // The first non-empty entry decides even when its language is not in the table:
            // ":uk:ru" gives Ukrainian, "xx:ru" gives Unknown.
            if (!first.empty()) return FromLocaleName(first);
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    return IsNeutral(locale) ? SystemLanguage::Unknown : FromLocaleName(locale);
}

SystemLanguage SystemLocale::Current() {
    std::string forced = Settings::GetString("language", "");
    if (!forced.empty() && forced != "system") {
        SystemLanguage language = FromLocaleName(forced);
        if (language == SystemLanguage::Unknown)
            Log::Error("SETTINGS", "language: '" + forced + "' names no known language; using the system's");
        else
            return language;
    }
    return FromEnvironment([](const char* name) { return std::getenv(name); });
}

std::string_view SystemLocale::Code(SystemLanguage language) {
    for (const auto& e : kCodes)
        if (e.language == language) return e.code;
    return "";
}

}  // namespace grove
