// Owns the live objects and runs their hooks. Destroy only marks: objects and components go at the
// end of the frame (FlushDestroyed), after their disable and destroy hooks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/Routine.h"
#include "host/scene/Contact.h"
#include "host/scene/Component.h"
#include "host/scene/SceneObject.h"

namespace grove {

class Component;
class Template;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new, empty, shown object.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Places a hierarchy built outside the scene (loaded or cloned). Hooks of its shown objects run
    // now: creation, then enable; first-frame hooks come at the next frame.
    SceneObject* Adopt(std::unique_ptr<SceneObject> root, SceneObject* parent = nullptr,
                       bool worldPositionStays = false);
    // Clones an object (a template's root, or a live object) and places the clone.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const Template& original, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const Template& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr);

    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Destroys everything at once (tests, quitting): hooks run as for Destroy.
    void Clear();

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // "/Root/Child/Leaf" or "Root/Child/Leaf"; nullptr when absent.
    SceneObject* Find(std::string_view path) const;
    std::vector<SceneObject*> FindWithTag(std::string_view tag) const;
    template <class T> T* FindComponent(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    RoutineScheduler& routines() { return routines_; }

    // Frame points, called by Host::Tick in its order.
    void RunFirstFrameHooks();
    void RunFrameHooks();
    void RunPhysicsStepHooks();
    void FlushDestroyed();
    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);
    // Contact and trigger hooks for every component of a live, shown object.
    static void SendContact(SceneObject& object, const Contact& contact);
    static void SendTrigger(SceneObject& object, const TriggerEvent& trigger);

    std::size_t ComponentCount() const { return components_.size(); }

    // Internal: called by SceneObject and Component.
    void OnActiveChanged(SceneObject& object);
    void OnComponentAdded(Component& component);
    void OnComponentEnabledChanged(Component& component);
    void Reparent(SceneObject& child, SceneObject* newParent);

private:
    void Register(SceneObject& object);
    void Deactivate(SceneObject& object);
    void RunEnableHooks(Component& c);
    void RunDisableHooks(Component& c);
    void RefreshActive(SceneObject& object, bool parentActive);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    // Takes a dying component out of the list the frame loops walk.
    void Unlist(Component& c);
    // Calls hook on each listed component that was started, is on and is shown. The count is
    // taken first: a component added by a hook waits for the next pass.
    template <class Hook> void RunStartedHooks(Hook hook);
    // Calls hook on each listed component that is on and shown, started or not.
    template <class Hook> void Broadcast(Hook hook);
    // Calls hook on each component of the object while the object stays shown.
    template <class Hook> static void SendToObject(SceneObject& object, Hook hook);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> components_;
    std::vector<Component*> first_frame_;
    std::vector<Ref<SceneObject>> doomed_objects_;
    std::vector<Ref<Component>> doomed_components_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_objects_;
    std::vector<std::unique_ptr<Component>> graveyard_components_;
    RoutineScheduler routines_;
};

}  // namespace grove
