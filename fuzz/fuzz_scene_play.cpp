// A scene of the game's own components, as a designer could write it, loaded and played for a
// second of game time with a few taps: whatever the designer's values (missing references, zero
// sizes, odd curves, huge forces), the frame must not fail. Each input gets a fresh host, store
// and shared instances, as a new start of the game would.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "FuzzCheck.h"
#include "host/data/Assets.h"
#include "host/data/Paths.h"
#include "host/data/SceneLoader.h"
#include "host/data/Settings.h"
#include "host/data/TemplateStore.h"
#include "host/input/Input.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/Shared.h"
#include "host/services/AnalyticsService.h"
#include "host/services/DesktopAnalytics.h"
#include "host/store/MemoryPreferenceStore.h"

using namespace grove;

namespace {
void Write(const std::filesystem::path& root, const char* relative, std::string_view text) {
    std::filesystem::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << text;
}
}  // namespace

// The game's assets (sounds, texts, settings) seen through a temporary root that adds a level and
// a tree template, so that the game manager can build a level and grounds can grow trees.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    char user[] = "/tmp/grove-fuzz-user-XXXXXX";
    Paths::SetUserDir(::mkdtemp(user));
    char assets[] = "/tmp/grove-fuzz-assets-XXXXXX";
    const std::filesystem::path root = ::mkdtemp(assets);
    for (const auto& entry : std::filesystem::directory_iterator(Paths::AssetRoot()))
        std::filesystem::create_symlink(entry.path(), root / entry.path().filename());
    Write(root, "templates/tree.json",
          R"({"name": "Tree", "components": [{"type": "TreeSequence", "TimeFrame": 0.02, "WindCount": 2}],
              "children": [{"name": "Trunk", "components": [{"type": "MeshRenderer", "mesh": "cube"}]}]})");
    Write(root, "templates/level.json",
          R"({"name": "Level", "components": [{"type": "TutorialOnLevel", "LevelNum": 0}], "children": [
              {"name": "B0", "transform": {"position": [0, 0, 0], "scale": [2, 0.5, 1]}, "components": [
                {"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}, {"type": "OnTouchObject"},
                {"type": "Block", "NeedToCompleteLevel": true, "StepCompleteLevel": 0, "_TypeSound": "Sand"}]},
              {"name": "Seed", "tag": "Seed", "transform": {"position": [0, 1, 0]}, "components": [
                {"type": "SphereCollider", "radius": 0.3}, {"type": "Rigidbody"}, {"type": "Seed", "TimeEndAnimation": 0.2}]},
              {"name": "Ground", "transform": {"position": [0, -3, 0], "scale": [6, 0.5, 1]}, "components": [
                {"type": "BoxCollider"}, {"type": "Ground", "TreePrefab": {"template": "templates/tree.json"}}]}]})");
    Paths::SetAssetRoot(root);
    Settings::Load();
    Settings::Set("language", "en");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SharedInstances::ResetAll();
    PreferenceStore::SetActive(std::make_unique<MemoryPreferenceStore>());
    AnalyticsService::SetActive(std::make_unique<DesktopAnalytics>(Paths::StateDir() / "analytics.jsonl"));
    {
        HeadlessHost host;
        auto loaded = SceneLoader::LoadText(text, "fuzz-scene.json");
        if (loaded) {
            (void)host.scene().Adopt(loaded.Take());
            const float w = float(host.screenWidth), h = float(host.screenHeight);
            const float taps[][2] = {{0.5f, 0.5f}, {0.5f, 0.3f}, {0.3f, 0.6f}};
            for (const auto& tap : taps) {
                host.Step(10);
                Input::TouchDown(tap[0] * w, tap[1] * h);
                host.Step(2);
                Input::TouchUp(tap[0] * w, tap[1] * h);
            }
            host.Step(24);
            host.scene().Clear();
            host.Step();
        }
    }
    SharedInstances::ResetAll();
    PreferenceStore::SetActive(nullptr);
    AnalyticsService::SetActive(nullptr);
    TemplateStore::Reset();
    AssetCache::Clear();
    return 0;
}
