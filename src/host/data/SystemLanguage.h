// The desktop's language, as the game asks for it. The "language" setting forces one (a language
// code or locale name: "ru", "en", "uk_UA.UTF-8"); empty or "system" asks the locale environment
// the way gettext does: the first entry of LANGUAGE unless the locale is C or POSIX, else the
// first set of LC_ALL, LC_MESSAGES and LANG.
#pragma once

#include <functional>
#include <string_view>

namespace grove {

// Languages by their ISO 639-1 code; anything else is Unknown. Close relatives stay apart
// (Ukrainian and Belarusian are not Russian).
enum class SystemLanguage {
    Unknown,
    Belarusian,
    Chinese,
    Czech,
    Dutch,
    English,
    French,
    German,
    Italian,
    Japanese,
    Kazakh,
    Korean,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Turkish,
    Ukrainian,
};

class SystemLocale {
public:
    using GetEnv = std::function<const char*(const char*)>;

    // "ru_RU.UTF-8", "uk", "be-BY", "en_US@euro" → the language; "C", "POSIX", "" → Unknown.
    static SystemLanguage FromLocaleName(std::string_view name);
    static SystemLanguage FromEnvironment(const GetEnv& getenv);
    // The setting when set, else the process environment.
    static SystemLanguage Current();
    static std::string_view Code(SystemLanguage language);
};

}  // namespace grove
