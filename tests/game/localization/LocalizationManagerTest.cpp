// Texts by key from the resource of the language in force: the line format, the choice of
// resource by system language, a missing resource, and the two resources the game ships.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "game/localization/LocalizationFixture.h"
#include "host/data/Paths.h"
#include "host/data/Settings.h"
#include "host/runtime/Log.h"
#include "support/TempAssetRoot.h"
#include "localization/LocalizationManager.h"

namespace grove {
namespace {

// Supplies resources through the asset cache or a temporary asset folder, starts a manager and
// compares what GetText returns. The manager is shared and settles its language once, so tests
// that change a resource or the language call Restart afterwards to get a new one. In the expected
// values a single space means that the key was not found, while an empty string means that it was
// found with nothing after its space. The last test reads the shipped files with its own small
// reader and checks them against each other and through the manager.
TEST_F(LocalizationTest, LinesSplitIntoKeyAndValueAtTheFirstSpace) {
    struct Case {
        const char* what;
        std::string text;
        // Several lookups may follow one text, so a row can show both the line under test and that
        // its neighbours are still read.
        std::vector<std::pair<std::string, std::string>> lookups;
    } cases[] = {
        {"key, one space, sentence", "NoAds No video right now.", {{"NoAds", "No video right now."}}},
        {"two spaces after the key", "Key  value", {{"Key", " value"}}},
        {"spaces inside and at the end stay", "Multi a b  c ", {{"Multi", "a b  c "}}},
        {"no space: skipped", "Lonely\nNext one", {{"Lonely", " "}, {"Next", "one"}}},
        {"a tab is not a space", "Tab\tvalue", {{"Tab", " "}, {"Tab\tvalue", " "}}},
        {"space right after the key: empty value", "Empty \nFull x", {{"Empty", ""}, {"Full", "x"}}},
        {"CR LF endings keep the CR in the value", "A one\r\nB two\r\nC three",
         {{"A", "one\r"}, {"B", "two\r"}, {"C", "three"}}},
        {"a key repeated: the first wins", "K first\nK second", {{"K", "first"}}},
        {"leading space: the empty key", "Other x\n leading text", {{"", "leading text"}}},
        {"lookups are case-sensitive", "Level Level", {{"level", " "}, {"LEVEL", " "}, {"Level", "Level"}}},
        {"empty lines skipped", "\n\nX after blanks\n\n", {{"X", "after blanks"}}},
        {"Cyrillic keys and values", "Уровень Уровень 1", {{"Уровень", "Уровень 1"}}},
        {"an empty resource", "", {{"NoAds", " "}, {"", " "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The resource has to be in the cache before Restart, because the new manager takes its
        // texts from there; each row puts its text under the same path.
        Resource(LocalizationManager::kEnglishResource, c.text);
        LocalizationManager& m = Restart();
        for (const auto& [key, value] : c.lookups) EXPECT_EQ(m.GetText(key), value) << "key '" << key << "'";
    }
}

TEST_F(LocalizationTest, RussianTextsOnlyForARussianSystem) {
    Resource(LocalizationManager::kEnglishResource, "Hello Hello");
    Resource(LocalizationManager::kRussianResource, "Hello Привет");
    struct Case {
        const char* var;
        const char* value;
        // A null setting leaves the choice to the environment. A given one wins over it: uk_UA
        // with "ru" forced gives Russian texts.
        const char* setting;
        const char* text;
        // The reported language is checked apart from the text, since Ukrainian and Belarusian
        // keep their own value although they get the English resource.
        SystemLanguage language;
    } cases[] = {
        {"LANG", "ru_RU.UTF-8", nullptr, "Привет", SystemLanguage::Russian},
        {"LANG", "uk_UA.UTF-8", nullptr, "Hello", SystemLanguage::Ukrainian},
        {"LANG", "be_BY.UTF-8", nullptr, "Hello", SystemLanguage::Belarusian},
        {"LANG", "en_GB.UTF-8", nullptr, "Hello", SystemLanguage::English},
        {"LANG", "C", nullptr, "Hello", SystemLanguage::Unknown},
        {"LANG", "uk_UA.UTF-8", "ru", "Привет", SystemLanguage::Russian},
        {"LANG", "ru_RU.UTF-8", "en", "Hello", SystemLanguage::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + (c.setting ? std::string(" forced ") + c.setting : ""));
        ::setenv(c.var, c.value, 1);
        // Loading comes before Set, so a forced language is laid over freshly loaded settings and
        // is not lost to the load.
        Settings::Load();
        if (c.setting) Settings::Set("language", c.setting);
        LocalizationManager& m = Restart();
        EXPECT_EQ(m.GetText("Hello"), c.text);
        EXPECT_EQ(m.GetLanguage(), c.language);
    }
}

TEST_F(LocalizationTest, TheLanguageIsReadOnceForTheRun) {
    Resource(LocalizationManager::kEnglishResource, "Hello Hello");
    Resource(LocalizationManager::kRussianResource, "Hello Привет");
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    // The manager is first made here, under a Russian locale; the later change of LANG must
    // neither replace it nor change its texts.
    LocalizationManager& m = LocalizationManager::Shared();
    ::setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(&LocalizationManager::Shared(), &m);
    EXPECT_EQ(LocalizationManager::Shared().GetText("Hello"), "Привет");
}

TEST_F(LocalizationTest, AMissingResourceGivesABlankForEveryKeyAndSaysWhy) {
    // The cache is empty and this folder gets no Localization file, so the resource can be found
    // in neither place.
    test::TempAssetRoot root;
    root.Write("settings.json", "{}");
    // The capture covers just the creation of the manager, which is where the missing resource is
    // reported.
    Log::StartCapture();
    LocalizationManager& m = Restart();
    auto lines = Log::StopCapture();
    for (const char* key : {"NoAds", "Level", "", " "}) EXPECT_EQ(m.GetText(key), " ");
    ASSERT_EQ(lines.size(), 1u);
    // With no locale and no language setting in force, the English resource is the one looked for.
    EXPECT_NE(lines[0].text.find("Localization/EN"), std::string::npos);
}

TEST_F(LocalizationTest, AResourceIsTheTextFileOfItsPathWithoutAByteOrderMark) {
    test::TempAssetRoot root;
    root.Write("settings.json", "{}");
    // The first three bytes are the UTF-8 byte order mark. Left in place they would become part of
    // the first key, and "NoAds" would not be found.
    root.Write("Localization/RU.txt", "\xEF\xBB\xBFNoAds Нет видео\nLevel Уровень\n");
    Settings::Set("language", "ru");
    LocalizationManager& m = Restart();
    EXPECT_EQ(m.GetText("NoAds"), "Нет видео");
    EXPECT_EQ(m.GetText("Level"), "Уровень");
}

// Keys of a shipped resource, read as plainly as the format allows.
std::vector<std::string> ShippedKeys(const char* name) {
    // Binary mode hands over the bytes as they are in the file.
    std::ifstream in(Paths::AssetRoot() / "Localization" / name, std::ios::binary);
    // A list and not a set, so a key written twice stays visible to the caller. "NoAds No video"
    // adds "NoAds", and a line without a space adds nothing.
    std::vector<std::string> keys;
    for (std::string line; std::getline(in, line);)
        if (auto space = line.find(' '); space != std::string::npos) keys.push_back(line.substr(0, space));
    return keys;
}

TEST_F(LocalizationTest, ShippedResourcesDefineTheSameKeysInBothLanguages) {
    auto en = ShippedKeys("EN.txt");
    auto ru = ShippedKeys("RU.txt");
    // Without this, two files that could not be opened would give two equal empty sets and pass.
    ASSERT_FALSE(en.empty());
    EXPECT_EQ(std::set<std::string>(en.begin(), en.end()), std::set<std::string>(ru.begin(), ru.end()));
    EXPECT_EQ(std::set<std::string>(en.begin(), en.end()).size(), en.size()) << "a key written twice";

    Settings::Set("language", "en");
    std::map<std::string, std::string> english;
    // The texts are copied into the map, so they remain after the next Restart drops the manager
    // they came from.
    for (const auto& k : en) english[k] = Restart().GetText(k);
    Settings::Set("language", "ru");
    LocalizationManager& russian = Restart();
    for (const auto& k : en) {
        SCOPED_TRACE(k);
        std::string r = russian.GetText(k);
        for (const std::string& text : {english[k], r}) {
            // A single space is the answer for an unknown key, so it must not appear for a key
            // that the file defines.
            EXPECT_NE(text, " ");
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find('\r'), std::string::npos) << "saved with CR LF";
        }
    }
    // One known word from each language shows that the two passes really read different resources.
    EXPECT_NE(russian.GetText("NoAds").find("видео"), std::string::npos);
    EXPECT_EQ(english["TapTheBlock"], "Tap the block");
}

}  // namespace
}  // namespace grove
