// A clean world for tests of code over the encrypted preferences: an in-memory store, a known
// device identifier, the store's constants read afresh, and an analytics sink that records.
#pragma once

#include <gtest/gtest.h>

#include "host/data/Paths.h"
#include "host/data/Settings.h"
#include "host/runtime/Shared.h"
#include "host/services/DesktopAnalytics.h"
#include "host/store/MemoryPreferenceStore.h"

namespace grove::test {

class PrefsFixture : public testing::Test {
protected:
    static constexpr const char* kDevice = "test-device-1";

    void SetUp() override {
        Settings::Load();
        Settings::Set("store.deviceId", kDevice);
        SharedInstances::ResetAll();
        store = static_cast<MemoryPreferenceStore*>(
            PreferenceStore::SetActive(std::make_unique<MemoryPreferenceStore>()));
        std::filesystem::remove(AnalyticsFile());
        analytics = static_cast<DesktopAnalytics*>(
            AnalyticsService::SetActive(std::make_unique<DesktopAnalytics>(AnalyticsFile())));
    }

    void TearDown() override {
        SharedInstances::ResetAll();
        PreferenceStore::SetActive(nullptr);
        AnalyticsService::SetActive(nullptr);
        Settings::Load();
    }

    static std::filesystem::path AnalyticsFile() { return Paths::StateDir() / "analytics-test.jsonl"; }

    MemoryPreferenceStore* store = nullptr;
    DesktopAnalytics* analytics = nullptr;
};

}  // namespace grove::test
