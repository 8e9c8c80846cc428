// An object of the scene graph: a name, a tag, an active flag, a Transform, its components and
// its ordered children. Objects are owned by the Scene (or, before they are placed, by a template);
// everyone else holds a Ref.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/Object.h"
#include "host/scene/Transform.h"

namespace grove {

class Component;
class Scene;

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return active_in_hierarchy_; }
    void SetActive(bool active);

    // Placed in a scene: its components get hooks. Templates' objects have no scene.
    Scene* scene() const { return scene_; }
    bool IsDestroyed() const { return marked_for_destroy_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // A child by a relative path of names ("Visual/Leaf"); nullptr when absent.
    SceneObject* Find(std::string_view path) const;
    // The same walk from a list of objects (the scene's roots, or an object's children).
    static SceneObject* FindAmong(const std::vector<std::unique_ptr<SceneObject>>& objects, std::string_view path);
    // Path from the root, names joined by '/'.
    std::string Path() const;

    // Adds a child at the end. Under an object in a scene this places the child (Scene::Adopt).
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);

    // Adds a component. On an object in a scene, its creation and enable hooks run at once when
    // the object is shown.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGoing(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGoing(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first; hidden objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !active_in_hierarchy_ && scene_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !active_in_hierarchy_ && scene_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGoing(c.get())) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    static bool IsGoing(const Component* c);

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool active_ = true;
    bool active_in_hierarchy_ = true;
    bool marked_for_destroy_ = false;
};

}  // namespace grove
