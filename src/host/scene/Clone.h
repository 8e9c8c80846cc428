// Copies a hierarchy (a template's root or a live object) outside any scene. References that
// pointed inside the original point at the matching clone; references outside keep their target.
#pragma once

#include <memory>

namespace grove {

class SceneObject;

std::unique_ptr<SceneObject> CloneHierarchy(const SceneObject& original);

}  // namespace grove
