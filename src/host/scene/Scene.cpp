/*
 * Runs the life of placed objects, from Adopt to FlushDestroyed. Adopt links a hierarchy into the
 * tree and lists its components; RefreshActive then runs the hooks of the shown ones and queues
 * them for their first frame. The frame passes walk components_ by index, and dying components
 * leave null slots there until the flush compacts the list. Hooks may call back into the scene, so
 * state flags change before the hook they belong to runs. Destroyed items wait in the graveyards
 * until no list here points at them.
 */
#include "host/scene/Scene.h"

#include <algorithm>
#include <cassert>

#include "host/scene/Clone.h"
#include "host/scene/Component.h"
#include "host/scene/Template.h"

namespace grove {

Scene::Scene() = default;

// Clear runs the disable and destroy hooks while the scene's lists still exist; destroying the
// members alone would free the objects without them.
Scene::~Scene() { Clear(); }

// ---- Placing objects ----------------------------------------------------------------------

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    return Adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

// Covers the whole subtree before RefreshActive runs a hook, so a creation hook already finds its
// siblings and children registered.
void Scene::Register(SceneObject& object) {
    object.scene_ = this;
    object.active_in_hierarchy_ = false;  // RefreshActive switches it on and runs the hooks
    for (auto& c : object.components_) {
        c->scene_index_ = components_.size();
        components_.push_back(c.get());
    }
    for (auto& child : object.children_) Register(*child);
}

SceneObject* Scene::Adopt(std::unique_ptr<SceneObject> root, SceneObject* parent, bool worldPositionStays) {
    assert(root && !root->scene_ && "Adopt takes a hierarchy that is not in a scene");
    assert((!parent || parent->scene_ == this) && "Adopt under an object of this scene");
    SceneObject* obj = root.get();
    // Read before parent_ is set: without a parent, the local values are also the world ones.
    Vec3 world_pos = obj->transform_.localPosition();
    Quat world_rot = obj->transform_.localRotation();
    obj->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(root));
    } else {
        roots_.push_back(std::move(root));
    }
    if (worldPositionStays && parent) {
        obj->transform_.SetPosition(world_pos);
        obj->transform_.SetRotation(world_rot);
    }
    Register(*obj);
    // A root counts as having a shown parent. Under a hidden parent nothing changes here, and the
    // hooks wait until the parent is shown.
    RefreshActive(*obj, parent ? parent->active_in_hierarchy_ : true);
    return obj;
}

SceneObject* Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
    return Adopt(CloneHierarchy(original), parent);
}

SceneObject* Scene::Instantiate(const Template& original, SceneObject* parent) {
    return Instantiate(original.root(), parent);
}

SceneObject* Scene::Instantiate(const Template& original, Vec3 position, Quat rotation, SceneObject* parent) {
    std::unique_ptr<SceneObject> clone = CloneHierarchy(original.root());
    clone->transform_.SetLocalPosition(position);
    clone->transform_.SetLocalRotation(rotation);
    // The position and rotation are in world space: set as local values on the parentless clone,
    // they are restored by Adopt after linking. With an unrotated, unscaled parent at x = 10, a
    // position of x = 3 stays at 3 instead of landing at 13. The hooks run after that and see the
    // final place.
    return Adopt(std::move(clone), parent, true);
}

// ---- Showing and hiding --------------------------------------------------------------------

void Scene::RunEnableHooks(Component& c) {
    if (!c.created_) {
        // Set before the call, so a creation hook that toggles its own component does not run
        // again. OnCreate needs only a shown object: a component that is switched off gets it too,
        // but not OnEnable.
        c.created_ = true;
        c.OnCreate();
    }
    // The creation hook may have hidden the object or switched the component off.
    if (!c.enabled_ || !c.object_->active_in_hierarchy_ || c.enable_called_ || c.destroying_) return;
    // Set first, so that a hide from inside OnEnable finds a disable hook owed and runs it.
    c.enable_called_ = true;
    c.OnEnable();
    // A component shown, hidden and shown again before the pass is queued twice; started_ makes
    // the second entry do nothing.
    if (!c.started_) first_frame_.push_back(&c);
}

void Scene::RunDisableHooks(Component& c) {
    if (!c.enable_called_) return;
    c.enable_called_ = false;
    c.OnDisable();
}

void Scene::RefreshActive(SceneObject& object, bool parentActive) {
    bool now = parentActive && object.active_;
    // No change here means none below either, since children follow this flag. It also keeps a
    // move between two shown parents free of hooks.
    if (now == object.active_in_hierarchy_) return;
    object.active_in_hierarchy_ = now;
    // Index loops: a hook may add components or children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (now) {
            RunEnableHooks(c);
        } else {
            RunDisableHooks(c);
            routines_.StopAll(&c);
        }
        if (object.active_in_hierarchy_ != now) return;  // a hook flipped it back; that call did the rest
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        SceneObject& child = *object.children_[i];
        // The flag is read again for each child, as a hook in an earlier child may have hidden
        // this object. A child whose own active_ is off stays hidden, with all below it.
        RefreshActive(child, object.active_in_hierarchy_);
    }
}

void Scene::OnActiveChanged(SceneObject& object) {
    RefreshActive(object, object.parent_ ? object.parent_->active_in_hierarchy_ : true);
}

void Scene::OnComponentAdded(Component& c) {
    c.scene_index_ = components_.size();
    components_.push_back(&c);
    // On a hidden object the hooks wait for RefreshActive.
    if (c.object_->active_in_hierarchy_) RunEnableHooks(c);
}

void Scene::OnComponentEnabledChanged(Component& c) {
    if (!c.object_->active_in_hierarchy_) return;
    if (c.enabled_) {
        RunEnableHooks(c);
    } else {
        // Switching off a component does not stop its routines here; hiding its object does.
        RunDisableHooks(c);
    }
}

void Scene::Reparent(SceneObject& child, SceneObject* newParent) {
    assert((!newParent || newParent->scene_ == this) && "SetParent to an object of the same scene");
    // Must come before parent_ changes, because Detach uses it to pick the list that owns the
    // child.
    std::unique_ptr<SceneObject> owned = Detach(child);
    child.parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    RefreshActive(child, newParent ? newParent->active_in_hierarchy_ : true);
}

std::unique_ptr<SceneObject> Scene::Detach(SceneObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    assert(it != list.end() && "object is not where its parent says");
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

// ---- Frame points --------------------------------------------------------------------------

void Scene::RunFirstFrameHooks() {
    // Components shown during these hooks wait for the next frame's pass.
    std::vector<Component*> pending;
    pending.swap(first_frame_);
    for (Component* c : pending) {
        // An entry skipped because it is hidden or off is not lost: started_ is still false, so
        // the next enable queues it again.
        if (c->started_ || c->destroying_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->OnFirstFrame();
    }
    pending.clear();
    if (first_frame_.empty()) first_frame_.swap(pending);  // keep the capacity
}

template <class Hook>
void Scene::RunStartedHooks(Hook hook) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // The slot is null once Unlist has emptied it. A component that Destroy has only marked
        // still gets its hooks until the flush.
        if (c && c->started_ && c->enabled_ && c->object_->active_in_hierarchy_) hook(*c);
    }
}

template <class Hook>
void Scene::Broadcast(Hook hook) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled()) hook(*c);
}

template <class Hook>
void Scene::SendToObject(SceneObject& object, Hook hook) {
    // Index loop, and the shown flag read again: a hook may add components or hide the object.
    for (std::size_t i = 0; i < object.components_.size() && object.active_in_hierarchy_; ++i) {
        Component& c = *object.components_[i];
        // Asks for created_, not started_, so a contact may reach a component before its
        // first-frame hook.
        if (c.enabled_ && c.created_ && !c.destroying_) hook(c);
    }
}

void Scene::RunFrameHooks() {
    RunStartedHooks([](Component& c) { c.OnFrame(); });
}

void Scene::RunPhysicsStepHooks() {
    RunStartedHooks([](Component& c) { c.OnPhysicsStep(); });
}

void Scene::BroadcastFocus(bool hasFocus) {
    Broadcast([hasFocus](Component& c) { c.OnFocus(hasFocus); });
}

void Scene::BroadcastPause(bool paused) {
    Broadcast([paused](Component& c) { c.OnPause(paused); });
}

void Scene::SendContact(SceneObject& object, const Contact& contact) {
    SendToObject(object, [&contact](Component& c) { c.OnContact(contact); });
}

void Scene::SendTrigger(SceneObject& object, const TriggerEvent& trigger) {
    SendToObject(object, [&trigger](Component& c) { c.OnTrigger(trigger); });
}

// ---- Destruction ---------------------------------------------------------------------------

void Scene::Destroy(SceneObject* object) {
    if (!object || object->marked_for_destroy_) return;
    assert(object->scene_ == this && "Destroy an object of this scene; templates are never destroyed");
    object->marked_for_destroy_ = true;
    doomed_objects_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->marked_) return;
    component->marked_ = true;
    doomed_components_.emplace_back(component);
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;
    // Set before the hooks, so a nested call returns at once and RunEnableHooks will not enable
    // the component again.
    c.destroying_ = true;
    RunDisableHooks(c);
    if (c.created_) c.OnDestroy();
    routines_.StopAll(&c);
    Unlist(c);
    auto& list = c.object_->components_;
    // Looked up only after the hooks, which may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        graveyard_components_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Scene::Unlist(Component& c) {
    // Empties the slot instead of erasing it, so the indices of the others hold and a running loop
    // skips nothing. An unlisted component has index SIZE_MAX and fails the range test.
    if (c.scene_index_ < components_.size() && components_[c.scene_index_] == &c) components_[c.scene_index_] = nullptr;
}

void Scene::Deactivate(SceneObject& object) {
    // Disable hooks, as a hide would run them, for everything still shown below the object.
    if (!object.active_in_hierarchy_) return;
    // Cleared before the hooks, so isActiveAndEnabled() is false inside OnDisable.
    object.active_in_hierarchy_ = false;
    for (std::size_t i = 0; i < object.components_.size(); ++i) RunDisableHooks(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i) Deactivate(*object.children_[i]);
}

void Scene::DestroyNow(SceneObject& object) {
    Deactivate(object);
    // Destroy hooks: children first get theirs after the parent's, depth first.
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        o->marked_for_destroy_ = true;
        // Pushed last to first so that the first child is popped first: an object with children A
        // (holding A1) and B gives object, A, A1, B.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (SceneObject* o : order) {
        for (auto& c : o->components_) {
            c->destroying_ = true;
            if (c->created_) c->OnDestroy();
            routines_.StopAll(c.get());
            Unlist(*c);
        }
    }
    // Only the top object is detached; its subtree goes along, still owned by it.
    graveyard_objects_.push_back(Detach(object));
}

void Scene::FlushDestroyed() {
    // Hooks may destroy more. The lists are swapped out before being walked, so new entries land
    // in the empty ones and are taken on the next turn.
    while (!doomed_objects_.empty() || !doomed_components_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(doomed_components_);
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(*c);
        std::vector<Ref<SceneObject>> objs;
        objs.swap(doomed_objects_);
        for (auto& r : objs)
            if (SceneObject* o = r.get()) DestroyNow(*o);
    }
    // Compact the component list; the frame loops index it.
    auto end = std::remove(components_.begin(), components_.end(), nullptr);
    if (end != components_.end()) {
        components_.erase(end, components_.end());
        // Unlist relies on these indices: slots a, null, b become a, b, and b's index drops from 2
        // to 1.
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->scene_index_ = i;
    }
    if (!graveyard_objects_.empty() || !graveyard_components_.empty()) {
        // first_frame_ holds plain pointers, so dying components must leave it before the
        // graveyards are emptied.
        first_frame_.erase(std::remove_if(first_frame_.begin(), first_frame_.end(),
                                          [](Component* c) { return c->destroying_; }),
                           first_frame_.end());
        // Freed last, so that everything above could still look at them; handles go false here.
        graveyard_components_.clear();
        graveyard_objects_.clear();
    }
}

void Scene::Clear() {
    // Destroy only marks, so roots_ does not change during this loop; children go with their
    // roots.
    for (auto& r : roots_) Destroy(r.get());
    FlushDestroyed();
    routines_.Clear();
}

// ---- Finding -------------------------------------------------------------------------------

SceneObject* Scene::Find(std::string_view path) const { return SceneObject::FindAmong(roots_, path); }

std::vector<SceneObject*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    std::vector<SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Skips the whole subtree, since the children are pushed only further down. Matches come
        // parent first, siblings in order.
        if (!o->active_in_hierarchy_ || o->marked_for_destroy_) continue;
        if (o->tag == tag) out.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

}  // namespace grove
