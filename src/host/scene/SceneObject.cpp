/*
 * Keeps the tree of objects and the components on them. An object owns its children and components
 * and points back to its parent and scene with raw pointers. In a scene, changes of the active
 * flag, new children and new components are passed on to the Scene; outside one, only the fields
 * here change.
 */
#include "host/scene/SceneObject.h"

#include <cassert>

#include "host/scene/Component.h"
#include "host/scene/Scene.h"

namespace grove {

SceneObject::SceneObject(std::string n) : name(std::move(n)), transform_(*this) {}

// Children go first, then components: a component's destructor may still look at its object.
SceneObject::~SceneObject() {
    children_.clear();
    components_.clear();
}

bool SceneObject::IsGoing(const Component* c) { return c->destroying_; }

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (scene_) {
        scene_->OnActiveChanged(*this);
    } else {
        // Parents are not consulted here, so outside a scene a child of a hidden object still
        // reads as active.
        active_in_hierarchy_ = active;
    }
}

SceneObject* SceneObject::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // The empty path names the object itself, which is what ends the recursion with FindAmong.
    return path.empty() ? const_cast<SceneObject*>(this) : FindAmong(children_, path);
}

SceneObject* SceneObject::FindAmong(const std::vector<std::unique_ptr<SceneObject>>& objects, std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    // "Visual/Leaf" gives head "Visual" and rest "Leaf"; at the last name the rest is empty, so
    // Find returns the matching object.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Siblings may share a name (clones keep theirs), so a path is tried through each of them
    // until one leads to the rest of it.
    for (auto& o : objects) {
        if (o->name != head || o->marked_for_destroy_) continue;
        if (SceneObject* found = o->Find(rest)) return found;
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    assert(child && !child->parent_ && !child->scene_ && "AddChild takes an object with no parent and no scene");
    if (scene_) return scene_->Adopt(std::move(child), this);
    SceneObject* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    return raw;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    assert(component && !component->object_ && "AddComponent takes a component not yet on an object");
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    // Told last, so that the scene finds the component already owned and pointing at its object.
    if (scene_) scene_->OnComponentAdded(*c);
    return c;
}

}  // namespace grove
