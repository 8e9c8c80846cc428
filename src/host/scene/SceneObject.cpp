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
        active_in_hierarchy_ = active;
    }
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (head.empty()) continue;
        const SceneObject* next = nullptr;
        for (auto& c : at->children_) {
            if (c->name == head && !c->marked_for_destroy_) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<SceneObject*>(at);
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
    if (scene_) scene_->OnComponentAdded(*c);
    return c;
}

}  // namespace grove
