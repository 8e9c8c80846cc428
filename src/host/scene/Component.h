// Base of everything attached to a SceneObject. The host calls the lifecycle hooks in the order
// Host::Tick gives; a component lists its designer fields once in Fields() and the operations that
// data may call by name in Call().
#pragma once

#include <cstdint>
#include <string_view>

#include "host/runtime/Routine.h"
#include "host/scene/Contact.h"
#include "host/scene/Object.h"

namespace grove {

class SceneObject;
class Transform;
class Scene;
class FieldVisitor;

class Component : public Object {
public:
    Component() = default;
    // Cloning copy-constructs the concrete type; what the host keeps about a live component
    // (hooks run, owner) starts fresh on the copy.
    Component(const Component& o) : Object(), enabled_(o.enabled_) {}
    ~Component() override = default;

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks, named after the moments they mark.
    virtual void OnCreate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnContact(const Contact&) {}
    virtual void OnTrigger(const TriggerEvent&) {}
    virtual void OnFocus(bool /*hasFocus*/) {}
    virtual void OnPause(bool /*paused*/) {}

    // Designer fields, by their names; serves loading, cloning and dumping alike.
    virtual void Fields(FieldVisitor&) {}
    // Operations that press lists and animation events may name. Returns false for an unknown name.
    virtual bool Call(std::string_view /*operation*/) { return false; }

    // Routines run on this component and end when its object is destroyed or hidden.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Conveniences that forward to the object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    std::string_view TypeName() const;
    // True once Destroy was called on it or its object (it still exists until the frame ends).
    bool IsDestroyed() const;

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;       // creation hook has run
    bool started_ = false;       // first-frame hook has run
    bool enable_called_ = false; // last hook was OnEnable (so OnDisable is owed)
    bool marked_ = false;        // Destroy was called; goes at the end of the frame
    bool destroying_ = false;    // being torn down now
    std::size_t scene_index_ = SIZE_MAX;  // place in the scene's component list
};

}  // namespace grove

#include "host/scene/SceneObject.h"

namespace grove {
template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace grove
