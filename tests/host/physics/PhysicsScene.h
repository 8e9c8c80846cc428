// Small physics scenes for tests, built in code, and a component that notes the contact and
// trigger hooks its object receives.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/physics/BoxCollider.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/SphereCollider.h"
#include "host/runtime/HeadlessHost.h"
#include "host/scene/Scene.h"

namespace grove::test {

// Builds the parts of a test scene in one call each and records what physics reports to an object.
// AddBox and AddSphere go through AddObject, which creates and places the object and adds its
// Rigidbody, and only then add and size the collider. A HookProbe added to an object keeps its
// contacts and trigger events in order of arrival.
class HookProbe : public Component {
public:
    std::vector<Contact> contacts;
    std::vector<TriggerEvent> triggers;
    std::function<void(const Contact&)> onContact;  // something to do inside the hook

    void OnContact(const Contact& c) override {
        // Stored before the callback runs, so a callback that reads contacts finds the current one
        // at the back.
        contacts.push_back(c);
        if (onContact) onContact(c);
    }
    void OnTrigger(const TriggerEvent& t) override { triggers.push_back(t); }
};

enum class Body { None, Dynamic, Kinematic };

inline SceneObject* AddObject(Scene& scene, const std::string& name, Vec3 position, Body body) {
    SceneObject* o = scene.CreateObject(name);
    o->transform().SetPosition(position);
    // None leaves the object without a Rigidbody; Dynamic and Kinematic both add one and differ
    // only in this flag.
    if (body != Body::None) o->AddComponent<Rigidbody>()->isKinematic = body == Body::Kinematic;
    return o;
}

inline SceneObject* AddBox(Scene& scene, const std::string& name, Vec3 position, Vec3 size, Body body = Body::None,
                           bool trigger = false) {
    SceneObject* o = AddObject(scene, name, position, body);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
}

// Unlike AddBox, this gives a dynamic body by default, so a sphere that must stay put needs
// Body::None or Body::Kinematic.
inline SceneObject* AddSphere(Scene& scene, const std::string& name, Vec3 position, float radius = 0.5f,
                              Body body = Body::Dynamic) {
    SceneObject* o = AddObject(scene, name, position, body);
    o->AddComponent<SphereCollider>()->radius = radius;
    return o;
}

inline PhysicsWorld& World(Host& host) { return *PhysicsWorld::Of(&host.scene()); }

}  // namespace grove::test
