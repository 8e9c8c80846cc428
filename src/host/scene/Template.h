// A stored object hierarchy that is cloned at run time (levels, trees, windows, grid items).
// Its objects are outside any scene and get no hooks.
#pragma once

#include <memory>
#include <string>

#include "host/scene/Object.h"
#include "host/scene/SceneObject.h"

namespace grove {

class Template : public Object {
public:
    Template(std::string path, std::unique_ptr<SceneObject> root) : path_(std::move(path)), root_(std::move(root)) {}
    const std::string& path() const { return path_; }
    const SceneObject& root() const { return *root_; }
    SceneObject& root() { return *root_; }

private:
    std::string path_;
    std::unique_ptr<SceneObject> root_;
};

}  // namespace grove
