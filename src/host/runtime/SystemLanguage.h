// The language the device is set to, as a lower-case ISO 639 code ("ru", "en"). On the desktop it
// comes from the locale variables; scripts and tests set it directly to play the game as it runs
// on a phone set to that language.
#pragma once

#include <string>
#include <string_view>

namespace grove {

class SystemLanguage {
public:
    // The override when one is set, else the environment's: LC_ALL, then LC_MESSAGES, then LANG
    // ("ru_RU.UTF-8" is "ru"). "en" when none names a language ("C", "POSIX", unset).
    static std::string Get();
    // `code` as a locale or language name ("ru", "ru_RU.UTF-8", "pt-BR"); empty drops the override.
    static void Override(std::string_view code);
    // The language part of a locale name, lower case; empty when it names none.
    static std::string FromLocale(std::string_view locale);
};

}  // namespace grove
