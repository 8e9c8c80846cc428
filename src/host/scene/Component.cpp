/*
 * Connects a component to its object and, through it, to the scene that runs its hooks and
 * routines. scene() is null while the component has no object or the object is in no scene, so the
 * methods that need a scene test for that first.
 */
#include "host/scene/Component.h"

#include <cassert>
#include <typeindex>

#include "host/scene/ComponentRegistry.h"
#include "host/scene/Scene.h"

namespace grove {

Transform& Component::transform() const { return object_->transform(); }
Scene* Component::scene() const { return object_ ? object_->scene() : nullptr; }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

bool Component::IsDestroyed() const { return marked_ || (object_ && object_->IsDestroyed()); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Outside a scene only the flag changes; Adopt acts on it later, when the object is placed and
    // shown.
    if (Scene* s = scene()) s->OnComponentEnabledChanged(*this);
}

void Component::StartRoutine(Routine routine) {
    Scene* s = scene();
    assert(s && "call StartRoutine from a component whose object is in a scene");
    // A hidden object runs no routines: the routine is dropped, as its hide would have ended it.
    if (!s || !object_->activeInHierarchy()) return;
    s->routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (Scene* s = scene()) s->routines().StopAll(this);
}

std::string_view Component::TypeName() const {
    // typeid looks at the concrete type, so a call through a base pointer still finds the
    // registered name.
    const auto* entry = ComponentRegistry::Instance().Find(std::type_index(typeid(*this)));
    return entry ? std::string_view(entry->name) : std::string_view("Component");
}

}  // namespace grove
