// A clean device for scenario tests: user folders of its own (so the preference store is a real
// file that restarts read back), settings as the files give them (no language forced), and an app built in code: a "Level" with
// a probe and a hidden child, and the analytics controller that counts launches in the store.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "automation/ScriptParser.h"
#include "automation/ScriptRunner.h"
#include "host/data/FieldVisitor.h"
#include "host/data/Paths.h"
#include "host/data/Settings.h"
#include "host/scene/Component.h"
#include "host/services/AnalyticsService.h"
#include "host/store/PreferenceStore.h"
#include "services/AnalyticsController.h"

namespace grove::test {

// Writes the hooks that closing the app sends into a journal shared by every probe.
class ScriptProbe : public Component {
public:
    std::string Label = "probe";
    static inline std::vector<std::string> journal;

    void OnFocus(bool focus) override { journal.push_back(Label + (focus ? ".focus" : ".unfocus")); }
    void OnPause(bool paused) override { journal.push_back(Label + (paused ? ".pause" : ".resume")); }
    void OnDestroy() override { journal.push_back(Label + ".destroy"); }
    void Fields(FieldVisitor& v) override { v("Label", Label); }
};

class ScriptFixture : public testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("grove-script-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        previous_user_dir = Paths::DataDir().parent_path();
        Paths::SetUserDir(dir / "user");
        Settings::Load();
        Settings::Set("store.deviceId", "script-test-device");
        PreferenceStore::SetActive(nullptr);
        AnalyticsService::SetActive(nullptr);
        ScriptProbe::journal.clear();
    }

    void TearDown() override {
        runner.reset();
        PreferenceStore::SetActive(nullptr);
        AnalyticsService::SetActive(nullptr);
        Paths::SetUserDir(previous_user_dir);
        Settings::Load();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static std::unique_ptr<HeadlessHost> BuildApp(std::string&) {
        auto host = std::make_unique<HeadlessHost>();
        Scene& scene = host->scene();
        SceneObject* level = scene.CreateObject("Level");
        level->AddComponent<ScriptProbe>()->Label = "level";
        SceneObject* block = scene.CreateObject("Block", level);
        block->transform().SetLocalPosition({1.5f, 2, 0});
        scene.CreateObject("Block", level);
        scene.CreateObject("Hidden", level)->SetActive(false);
        scene.CreateObject("Services")->AddComponent<AnalyticsController>();
        return host;
    }

    ScriptRunner& Runner(ScriptRunner::AppStarter start = BuildApp) {
        runner = std::make_unique<ScriptRunner>(std::move(start), out, err);
        return *runner;
    }

    // Plays `text` on the runner (made if there is none); "" when every command ran, else the error.
    std::string Play(std::string_view text) {
        if (!runner) Runner();
        ScriptParse parsed = ParseScript(text);
        if (!parsed.ok()) return "parse: " + parsed.error().ToString();
        auto failed = runner->Run(parsed.script());
        return failed ? failed->ToString() : "";
    }

    std::filesystem::path dir;
    std::filesystem::path previous_user_dir;
    std::ostringstream out, err;
    std::unique_ptr<ScriptRunner> runner;
};

}  // namespace grove::test
