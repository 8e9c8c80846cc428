// The JSON scene and template loader over any text. Loading may refuse the text but never fail;
// what it accepts must clone to the same state, and its dump, when that loads again, must give
// the same state back (so that a saved or automated dump is never silently different).
//
// The asset root is a temporary folder with a few templates (one nested, one a cycle) and a note
// file, so that instances, template fields and asset fields reach real loading code. The test
// components of the loader's own tests give every kind of designer field.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "host/data/Assets.h"
#include "host/data/FieldDump.h"
#include "host/data/Paths.h"
#include "host/data/SceneLoader.h"
#include "host/data/TemplateStore.h"
#include "host/runtime/Math.h"
#include "host/scene/Clone.h"

using namespace grove;

namespace {
void Write(const std::filesystem::path& root, const char* relative, std::string_view text) {
    std::filesystem::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << text;
}

// Two dumps of one state: equal, except that a rotation may come back as other angles of the same
// turn (angles near a pole have more than one form).
bool SameState(const Json& a, const Json& b, std::string_view key = {}) {
    if (key == "rotation" && a.is_array() && b.is_array() && a.size() == 3 && b.size() == 3) {
        Quat p = Quat::Euler(a[0].get<float>(), a[1].get<float>(), a[2].get<float>());
        Quat q = Quat::Euler(b[0].get<float>(), b[1].get<float>(), b[2].get<float>());
        return std::fabs(p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w) > 1.0f - 1e-4f;
    }
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !SameState(it.value(), b[it.key()], it.key())) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameState(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    char dir[] = "/tmp/grove-fuzz-assets-XXXXXX";
    const std::filesystem::path root = ::mkdtemp(dir);
    Write(root, "templates/stone.json",
          R"({"name": "Stone", "tag": "Block", "transform": {"rotation": [0, 0, 90]},
              "components": [{"type": "DataProbe", "Target": {"ref": "Visual"}, "Note": "notes/a.txt"}],
              "children": [{"name": "Visual", "components": [{"type": "DataTarget", "Value": 3}]}]})");
    Write(root, "templates/pile.json",
          R"({"name": "Pile", "children": [{"template": "templates/stone.json", "name": "Top",
              "set": {"DataProbe": {"Count": 2}}}]})");
    Write(root, "templates/loop.json", R"({"components": [{"type": "DataProbe", "Prefab": {"template": "templates/loop.json"}}]})");
    Write(root, "notes/a.txt", "note");
    Paths::SetAssetRoot(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto loaded = SceneLoader::LoadText(text, "fuzz.json");
    if (loaded) {
        const Json dump = DumpHierarchy(**loaded);
        fuzz::Check(SameState(dump, DumpHierarchy(*CloneHierarchy(**loaded))), "a clone has the state of its original");
        auto again = SceneLoader::LoadText(dump.dump(), "fuzz-dump.json");
        if (again) fuzz::Check(SameState(dump, DumpHierarchy(**again)), "a dump loads back to the same state");
    }
    // Templates and assets are loaded once per run; a fresh start keeps each input on its own.
    TemplateStore::Reset();
    AssetCache::Clear();
    return 0;
}
