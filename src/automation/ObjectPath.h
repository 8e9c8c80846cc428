// Paths that name every object of a scene, for scripts and dumps: object names from a root joined
// by '/', as Scene::Find takes them, except that siblings may share a name (grid items, blocks of
// one template): "Content/LevelItem#3" is the third child named LevelItem, and a name without a
// number is the first. An object literally named "LevelItem#3" is found by that name first.
#pragma once

#include <string>
#include <string_view>

namespace grove {

class Scene;
class SceneObject;

class ObjectPath {
public:
    static std::string Of(const SceneObject& object);
    // nullptr when no object has that path; a leading '/' is allowed.
    static SceneObject* Find(const Scene& scene, std::string_view path);
};

}  // namespace grove
