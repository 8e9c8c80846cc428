#include "host/runtime/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace grove {
namespace {
std::string override_code;
}

std::string SystemLanguage::FromLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;  // '_', '-', '.', '@' end it
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C" and "POSIX" are the absence of a language, not languages.
    if (code.size() < 2 || code.size() > 3 || code == "posix") return {};
    return code;
}

std::string SystemLanguage::Get() {
    if (!override_code.empty()) return override_code;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        // The first variable that is set decides, as it does for the C library.
        std::string code = FromLocale(value);
        return code.empty() ? "en" : code;
    }
    return "en";
}

void SystemLanguage::Override(std::string_view code) { override_code = FromLocale(code); }

}  // namespace grove
