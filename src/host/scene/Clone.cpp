/*
 * Clones in two passes that share one map from each original to its copy. CopyTree builds the
 * objects and components top down and fills the map; then Remapper visits the fields of every new
 * component and swaps references found in the map. Only references that a component lists in
 * Fields() are redirected.
 */
#include "host/scene/Clone.h"

#include <cassert>
#include <typeindex>
#include <unordered_map>

#include "host/data/FieldVisitor.h"
#include "host/runtime/Callback.h"
#include "host/scene/Component.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/SceneObject.h"

namespace grove {
namespace {

using CloneMap = std::unordered_map<const Object*, Object*>;

class Remapper final : public FieldVisitor {
public:
    explicit Remapper(const CloneMap& map) : map_(map) {}

    void VisitRef(const char*, RefBase& ref, const RefTarget&) override { Remap(ref); }
    void VisitList(const char*, ListField& list) override {
        for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
    }
    void VisitCallbacks(const char*, CallbackList& callbacks) override {
        for (auto& c : callbacks.items()) Remap(c.target);
    }

private:
    void Remap(RefBase& ref) {
        if (Object* o = ref.GetObject()) {
            auto it = map_.find(o);
            if (it != map_.end()) ref.SetObject(it->second);
        }
    }
    const CloneMap& map_;
};

std::unique_ptr<SceneObject> CopyTree(const SceneObject& src, CloneMap& map, std::vector<Component*>& made) {
    auto dst = std::make_unique<SceneObject>(src.name);
    dst->tag = src.tag;
    dst->transform().CopyLocalFrom(src.transform());
    if (!src.activeSelf()) dst->SetActive(false);
    map.emplace(&src, dst.get());
    for (auto& c : src.components()) {
        const auto* entry = ComponentRegistry::Instance().Find(std::type_index(typeid(*c)));
        assert(entry && "clone of an unregistered component type; add GROVE_COMPONENT(Type) to its .cpp");
        // With asserts off, an unregistered component is left out of the copy, and references to
        // it keep pointing at the original one since the map has no entry for it.
        if (!entry) continue;
        Component* copy = dst->AddComponent(entry->clone(*c));
        map.emplace(c.get(), copy);
        made.push_back(copy);
    }
    for (auto& child : src.children()) {
        dst->AddChild(CopyTree(*child, map, made));
    }
    return dst;
}

}  // namespace

std::unique_ptr<SceneObject> CloneHierarchy(const SceneObject& original) {
    CloneMap map;
    std::vector<Component*> made;
    std::unique_ptr<SceneObject> root = CopyTree(original, map, made);
    Remapper remapper(map);
    // Waits for the whole tree: a component on the first child may refer to the second child,
    // which has no copy while the first is being made.
    for (Component* c : made) c->Fields(remapper);
    return root;
}

}  // namespace grove
