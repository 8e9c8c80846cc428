// Scenes and templates from JSON files under the asset root. A file is one object hierarchy (see
// docs/data-format.md); it loads whole or not at all, and a refusal names the file, the place and
// the fault. Nothing is placed in a scene until every part of the file has loaded.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/data/LoadContext.h"
#include "host/data/LoadResult.h"
#include "host/scene/SceneObject.h"
#include "host/scene/Template.h"

namespace grove {

class Scene;

class SceneLoader {
public:
    // One hierarchy, outside any scene. Failures are logged ("LOAD: ...").
    static LoadResult<std::unique_ptr<SceneObject>> LoadFile(std::string_view path);
    // The same from text; `name` stands for the file in messages. Template and asset paths in it
    // are under the asset root, as in a file.
    static LoadResult<std::unique_ptr<SceneObject>> LoadText(std::string_view text, std::string_view name);
    // Loads a file and places it in `scene` (under `parent`): its hooks run then, as for any
    // placed hierarchy. On failure the scene is untouched.
    static LoadResult<SceneObject*> LoadInto(Scene& scene, std::string_view path, SceneObject* parent = nullptr);
    // A template of its own (the shared, cached ones come from TemplateStore).
    static LoadResult<std::unique_ptr<Template>> LoadTemplate(std::string_view path);

    // For loaders: no logging, and `within` are the files that asked for this one.
    static LoadResult<std::unique_ptr<SceneObject>> LoadFileWithin(std::string_view path, const LoadChain* within);
    // An asset path as messages and templates name it ("templates/./a.json" is "templates/a.json").
    static std::string NameOf(std::string_view path);
};

}  // namespace grove
