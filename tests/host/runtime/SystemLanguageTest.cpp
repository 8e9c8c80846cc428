// The device's language from locale names and the environment, and the override scripts set.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/runtime/SystemLanguage.h"

namespace grove {
namespace {

TEST(SystemLanguageTest, LanguageOfALocaleName) {
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "ru"}, {"RU", "ru"}, {"en_US", "en"}, {"pt-BR", "pt"}, {"uk_UA@euro", "uk"},
        {"fil_PH", "fil"},     {"C", ""},    {"C.UTF-8", ""}, {"POSIX", ""},   {"", ""}, {"7", ""}, {"english", ""},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(SystemLanguage::FromLocale(locale), code) << locale;
}

// The first locale variable that is set decides, as for the C library; one naming no language
// (C, POSIX) means English.
TEST(SystemLanguageTest, EnvironmentThenOverride) {
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? v : "", v != nullptr});
        ::unsetenv(name);
    }
    EXPECT_EQ(SystemLanguage::Get(), "en");
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::Get(), "ru");
    ::setenv("LC_MESSAGES", "de_DE", 1);
    EXPECT_EQ(SystemLanguage::Get(), "de");
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(SystemLanguage::Get(), "en");
    SystemLanguage::Override("ru");
    EXPECT_EQ(SystemLanguage::Get(), "ru");
    SystemLanguage::Override("");
    EXPECT_EQ(SystemLanguage::Get(), "en");
    for (const Saved& s : saved) {
        if (s.set) ::setenv(s.name, s.value.c_str(), 1);
        else ::unsetenv(s.name);
    }
}

}  // namespace
}  // namespace grove
