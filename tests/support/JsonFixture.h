// Hierarchies from inline JSON, for tests that want a small scene written the way a designer
// writes one. A file that does not load fails the test with the loader's message.
#pragma once

#include <memory>
#include <string_view>

#include "host/scene/SceneObject.h"

namespace grove {
class Scene;
}  // namespace grove

namespace grove::test {

// Outside any scene; nullptr (and a test failure) when the text does not load.
std::unique_ptr<SceneObject> BuildFromJson(std::string_view json);
// Loaded and placed in `scene` (hooks run as for a loaded file); nullptr when it does not load.
SceneObject* PlaceFromJson(Scene& scene, std::string_view json, SceneObject* parent = nullptr);

}  // namespace grove::test
