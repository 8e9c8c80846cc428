// A clean start for localization tests: no locale in the environment (restored afterwards), no
// language setting, no cached resources and no manager yet.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "host/data/Settings.h"
#include "host/data/TextAsset.h"
#include "host/runtime/Shared.h"
#include "localization/LocalizationManager.h"

namespace grove {

inline const char* kLocaleVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

struct LocalizationTest : ::testing::Test {
    std::map<std::string, std::optional<std::string>> savedEnv;
    void SetUp() override {
        for (const char* v : kLocaleVars) {
            const char* now = std::getenv(v);
            savedEnv[v] = now ? std::optional<std::string>(now) : std::nullopt;
            ::unsetenv(v);
        }
        Settings::Load();
        AssetCache::Clear();
        SharedInstances::ResetAll();
    }
    void TearDown() override {
        for (auto& [k, v] : savedEnv) {
            if (v) ::setenv(k.c_str(), v->c_str(), 1);
            else ::unsetenv(k.c_str());
        }
        Settings::Clear();
        AssetCache::Clear();
        SharedInstances::ResetAll();
    }
    static void Resource(const char* path, std::string text) {
        AssetCache::Put(path, std::make_shared<TextAsset>(TextAsset{std::move(text)}));
    }
    // A fresh manager, as at the next start of the game.
    static LocalizationManager& Restart() {
        SharedInstances::ResetAll();
        return LocalizationManager::Shared();
    }
};

}  // namespace grove
