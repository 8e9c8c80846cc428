// The desktop language from the locale environment, gettext's way, and the setting that forces it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/data/Settings.h"
#include "host/data/SystemLanguage.h"
#include "host/runtime/Log.h"

namespace grove {
namespace {

// The rows fix the precedence. LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE is a
// colon-separated list that outranks them, but only when they name a real locale: alone or under C
// it has no effect. An empty entry is skipped, so ":ru" gives Russian, and an empty list falls
// back to LANG. Codes match whole and in either case: "RU" is Russian, "rus" is Unknown.
TEST(SystemLocale, LanguageFromTheEnvironment) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        SystemLanguage want;
    } cases[] = {
        {{{"LANG", "ru_RU.UTF-8"}}, SystemLanguage::Russian},
        {{{"LANG", "uk_UA.UTF-8"}}, SystemLanguage::Ukrainian},
        {{{"LANG", "be_BY.UTF-8"}}, SystemLanguage::Belarusian},
        {{{"LANG", "en_US.UTF-8"}}, SystemLanguage::English},
        {{{"LANG", "RU"}}, SystemLanguage::Russian},
        {{{"LANG", "ru-RU"}}, SystemLanguage::Russian},
        {{{"LANG", "sr_RS@latin"}}, SystemLanguage::Unknown},
        {{{"LANG", "rus"}}, SystemLanguage::Unknown},
        {{{"LANG", "C.UTF-8"}}, SystemLanguage::Unknown},
        {{}, SystemLanguage::Unknown},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, SystemLanguage::Russian},
        {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LC_ALL", "uk_UA.UTF-8"}}, SystemLanguage::Ukrainian},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ru:en"}}, SystemLanguage::Russian},
        {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "uk:ru"}}, SystemLanguage::Ukrainian},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ":ru"}}, SystemLanguage::Russian},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ""}}, SystemLanguage::English},
        {{{"LC_ALL", "C"}, {"LANGUAGE", "ru"}}, SystemLanguage::Unknown},  // gettext ignores LANGUAGE under C
        {{{"LANGUAGE", "ru"}}, SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        // Spells out the row's variables in a failure message, since the rows have no names.
        std::string trace;
        for (const auto& [k, v] : c.env) trace += k + "=" + v + " ";
        SCOPED_TRACE(trace);
        // A null pointer means the variable is unset, which differs from the row where LANGUAGE is
        // set but empty. The returned pointer stays valid because the row outlives the call.
        auto got = SystemLocale::FromEnvironment([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(got, c.want);
    }
}

TEST(SystemLocale, TheSettingForcesALanguageAndABadOneIsReported) {
    Settings::Clear();
    ::setenv("LC_ALL", "uk_UA.UTF-8", 1);
    Settings::Set("language", "ru");
    // LC_ALL says Ukrainian at this point, so Russian can only come from the setting.
    EXPECT_EQ(SystemLocale::Current(), SystemLanguage::Russian);
    Settings::Set("language", "system");
    // "system" hands the choice back to the environment.
    EXPECT_EQ(SystemLocale::Current(), SystemLanguage::Ukrainian);
    Settings::Set("language", "klingon");
    // Capture starts after the two valid lookups, so the single line expected below belongs to the
    // bad value alone.
    Log::StartCapture();
    // An unknown value behaves like "system" and does not yield Unknown.
    EXPECT_EQ(SystemLocale::Current(), SystemLanguage::Ukrainian);
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("klingon"), std::string::npos);
    ::unsetenv("LC_ALL");
    Settings::Clear();
}

}  // namespace
}  // namespace grove
