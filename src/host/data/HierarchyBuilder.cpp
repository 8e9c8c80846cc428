/*
 * Builds a tree of scene objects from a JSON document in phases. Node creates the objects and
 * components recursively, but only queues component fields in fields_ and template changes in
 * overrides_. Build then reads the queued fields and after them the changes, once the tree is
 * complete, so a reference may name an object that appears later in the document. at_ is the
 * current place and error_ the first fault, which ends the work. The builder also serves the
 * FieldReaders as their context for finding objects and templates.
 */
#include "host/data/HierarchyBuilder.h"

#include <algorithm>
#include <typeindex>

#include "host/data/CloseNames.h"
#include "host/data/FieldReader.h"
#include "host/data/TemplateStore.h"
#include "host/data/ValueReader.h"
#include "host/scene/Clone.h"
#include "host/scene/Component.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/SceneObject.h"
#include "host/scene/Template.h"

namespace grove {
namespace {

// Node checks keys against this list and quotes it in messages. A key added here must also be read
// in Node, or it would be accepted and then ignored.
const std::vector<std::string> kObjectKeys = {"name", "tag", "active", "transform", "components", "children", "template", "set"};
const std::vector<std::string> kTransformKeys = {"position", "rotation", "scale"};

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string UnknownType(const std::string& name) {
    std::string near = DidYouMean(name, ComponentRegistry::Instance().Names());
    return "unknown component type '" + name + "'" + (near.empty() ? " (no registered type has a close name)" : near);
}

}  // namespace

// Keeps the first fault; later ones are dropped.
void HierarchyBuilder::Fail(std::string what) {
    if (!error_) error_ = LoadError{chain_.name, at_.ToString(), std::move(what), {}};
}

// Reports a fault one level below the current place and leaves at_ as it was.
void HierarchyBuilder::FailAt(std::string_view key, std::string what) {
    at_.Push(key);
    Fail(std::move(what));
    at_.Pop();
}

LoadResult<Template*> HierarchyBuilder::FindTemplate(std::string_view path) {
    return TemplateStore::Shared().GetWithin(path, &chain_);
}

// Follows child names down from `from`, whose own name is not part of the path: "Arm/Hand" takes
// the child Arm, then its child Hand. "." is `from` itself. On nullptr, `why` holds the reason.
SceneObject* HierarchyBuilder::Walk(SceneObject& from, std::string_view path, std::string& why) {
    if (path == ".") return &from;
    if (path.empty()) {
        why = "empty path; write \".\" for the top object of the file";
        return nullptr;
    }
    SceneObject* at = &from;
    std::string walked = from.name;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Catches a leading or double slash through the empty name, and a trailing one through the
        // second test: "Arm/" would otherwise pass as "Arm".
        if (name.empty() || (slash != std::string_view::npos && path.empty())) {
            why = "a path is names joined by single '/'";
            return nullptr;
        }
        SceneObject* next = nullptr;
        int count = 0;
        std::vector<std::string> names;
        for (auto& c : at->children()) {
            names.push_back(c->name);
            // The first match is kept but counting goes on, so that a name shared by several
            // children is refused and not settled by order.
            if (c->name == name && count++ == 0) next = c.get();
        }
        if (count > 1) {
            why = "'" + std::string(name) + "' names " + std::to_string(count) + " children of '" + walked +
                  "'; give them different names to refer to one";
            return nullptr;
        }
        if (!next) {
            why = "no object '" + std::string(name) + "' under '" + walked + "' (" +
                  (names.empty() ? std::string("it has no children") : "children: " + Joined(names)) + ")";
            return nullptr;
        }
        at = next;
        walked += "/" + std::string(name);
    }
    return at;
}

// Needs root_, which Build sets before any FieldReader runs.
SceneObject* HierarchyBuilder::FindObject(std::string_view path, std::string& why) {
    return Walk(*root_, path, why);
}

bool HierarchyBuilder::ReadTransform(const Json& j, Transform& t) {
    if (!j.is_object()) {
        Fail("expected {\"position\": [x, y, z], \"rotation\": [x, y, z], \"scale\": [x, y, z]}, found " + JsonBrief(j));
        return false;
    }
    // Only the keys present are applied, so an instance of a template keeps the parts of its
    // transform that the data does not mention.
    for (auto& [key, value] : j.items()) {
        Vec3 v;
        ValueFault fault;
        if (std::find(kTransformKeys.begin(), kTransformKeys.end(), key) == kTransformKeys.end()) {
            FailAt(key, "unknown key '" + key + "' in a transform (" + Joined(kTransformKeys) + ")");
            return false;
        }
        if (!ValueReader::Read(value, v, fault)) {
            FailAt(key, fault.what);
            return false;
        }
        // Unknown keys have already been refused, so the last branch can only be "scale".
        if (key == "position") t.SetLocalPosition(v);
        else if (key == "rotation") t.SetLocalEulerAngles(v);
        else t.SetLocalScale(v);
    }
    return true;
}

// Adds the components in list order and leaves their fields for Build, because a reference among
// them may name an object not yet created.
bool HierarchyBuilder::Components(const Json& list, SceneObject& object) {
    if (!list.is_array()) {
        Fail("expected a list of components [{\"type\": \"Type\", ...}], found " + JsonBrief(list));
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        at_.Push(i);
        const ComponentRegistry::Entry* entry = nullptr;
        if (!c.is_object() || !c.contains("type")) Fail("expected a component {\"type\": \"Type\", ...}, found " + JsonBrief(c));
        else if (!c["type"].is_string()) FailAt("type", "expected a component type name, found " + JsonBrief(c["type"]));
        else if (!(entry = ComponentRegistry::Instance().Find(c["type"].get<std::string>())))
            FailAt("type", UnknownType(c["type"].get<std::string>()));
        // Returns with the index still pushed; that does no harm, as error_ already holds the
        // place and Build stops.
        if (error_) return false;
        // at_ will have moved on by the time the fields are read, so the entry keeps the place it
        // has now. The JSON is kept by pointer, so the document must stay alive and unchanged
        // until Build is done.
        fields_.push_back({object.AddComponent(entry->create()), &c, at_});
        at_.Pop();
    }
    return true;
}

// Returns nullptr exactly when error_ is set. The top object has depth 0, and the limit also
// bounds the recursion of this method.
std::unique_ptr<SceneObject> HierarchyBuilder::Node(const Json& node, int depth) {
    if (depth > kMaxDepth) {
        Fail("objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    if (!node.is_object()) {
        Fail("expected an object {\"name\": ..., \"components\": [...], \"children\": [...]}, found " + JsonBrief(node));
        return nullptr;
    }
    for (auto& [key, value] : node.items()) {
        // All keys are checked before anything is created, so a misspelt key is reported ahead of
        // faults in the values.
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
            FailAt(key, "unknown key '" + key + "' in an object" + DidYouMean(key, kObjectKeys) + " (keys: " + Joined(kObjectKeys) + ")");
            return nullptr;
        }
    }
    std::unique_ptr<SceneObject> object;
    if (auto t = node.find("template"); t != node.end()) {
        at_.Push("template");
        if (!t->is_string()) {
            Fail("expected the asset path of a template, found " + JsonBrief(*t));
        } else if (LoadResult<Template*> tpl = FindTemplate(t->get<std::string>()); !tpl) {
            // Assigned directly and not through Fail, since the error comes with a place of its
            // own and Within joins it to this one. error_ is still empty here, as the first fault
            // ends the build.
            error_ = Within(std::move(tpl.error()), chain_.name, at_.ToString());
        } else {
            // The instance is a clone, and the keys read below change that clone: "name", "tag"
            // and "active" replace its values, "components" and "children" add to what it has.
            object = CloneHierarchy((*tpl)->root());
        }
        at_.Pop();
        if (error_) return nullptr;
    } else if (node.contains("set")) {
        FailAt("set", "\"set\" changes fields of a template instance, and this object has no \"template\"");
        return nullptr;
    } else {
        object = std::make_unique<SceneObject>("Object");
    }
    if (auto n = node.find("name"); n != node.end()) {
        // Walk splits paths at '/' and refuses empty names, so an object with such a name could
        // not be referred to.
        if (!n->is_string() || n->get_ref<const std::string&>().empty() || n->get_ref<const std::string&>().find('/') != std::string::npos) {
            FailAt("name", "expected a name without '/', found " + JsonBrief(*n));
            return nullptr;
        }
        object->name = n->get<std::string>();
    }
    if (auto tag = node.find("tag"); tag != node.end()) {
        if (!tag->is_string()) {
            FailAt("tag", "expected a tag name, found " + JsonBrief(*tag));
            return nullptr;
        }
        object->tag = tag->get<std::string>();
    }
    if (auto active = node.find("active"); active != node.end()) {
        if (!active->is_boolean()) {
            FailAt("active", "expected true or false, found " + JsonBrief(*active));
            return nullptr;
        }
        object->SetActive(active->get<bool>());
    }
    if (auto t = node.find("transform"); t != node.end()) {
        at_.Push("transform");
        bool ok = ReadTransform(*t, object->transform());
        at_.Pop();
        if (!ok) return nullptr;
    }
    if (auto list = node.find("components"); list != node.end()) {
        at_.Push("components");
        bool ok = Components(*list, *object);
        at_.Pop();
        if (!ok) return nullptr;
    }
    if (auto children = node.find("children"); children != node.end()) {
        at_.Push("children");
        if (!children->is_array()) Fail("expected a list of objects, found " + JsonBrief(*children));
        // A failed child sets error_, which ends the loop after its index has been popped.
        for (std::size_t i = 0; !error_ && i < children->size(); ++i) {
            at_.Push(i);
            if (std::unique_ptr<SceneObject> child = Node((*children)[i], depth + 1)) object->AddChild(std::move(child));
            at_.Pop();
        }
        at_.Pop();
        if (error_) return nullptr;
    }
    if (auto set = node.find("set"); set != node.end()) {
        at_.Push("set");
        // Queued after the children have queued theirs, so a change made by an outer instance is
        // applied last and wins over one made inside it.
        overrides_.push_back({object.get(), &*set, at_});
        at_.Pop();
    }
    return object;
}

// Each key is an optional path and a component type, split at the last slash: "Arm/Hand/Block"
// means the Block on Arm/Hand, and a bare "Block" the one on the instance itself.
bool HierarchyBuilder::Apply(const PendingSet& o) {
    at_ = o.at;
    if (!o.json->is_object()) {
        Fail("expected {\"Type\": {fields}, \"child/path/Type\": {fields}}, found " + JsonBrief(*o.json));
        return false;
    }
    // Two keys can lead to one component, as "Block" and "./Block" do. The second is refused, so
    // the result does not depend on key order.
    std::vector<Component*> done;
    for (auto& [key, fields] : o.json->items()) {
        at_.Push(key);
        std::size_t slash = key.rfind('/');
        std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
        std::string path = slash == std::string::npos ? "." : key.substr(0, slash);
        const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find(type);
        std::string why;
        // Walk is skipped for an unknown type, whose fault is reported first.
        SceneObject* target = entry ? Walk(*o.instance, path, why) : nullptr;
        Component* component = nullptr;
        if (target) {
            for (auto& c : target->components())
                if (!component && std::type_index(typeid(*c)) == entry->type) component = c.get();
        }
        // The order matters: each test relies on the earlier ones having passed. "type" is refused
        // here because FieldReader would skip it without a word.
        if (!entry) Fail(UnknownType(type));
        else if (!target) Fail(why);
        else if (!component) Fail("'" + (path == "." ? o.instance->name : o.instance->name + "/" + path) + "' has no " + type +
                                  " to set; \"set\" changes components the template has");
        else if (std::find(done.begin(), done.end(), component) != done.end()) Fail("sets the same component as another key");
        else if (!fields.is_object()) Fail("expected an object of fields, found " + JsonBrief(fields));
        else if (fields.contains("type")) Fail("the key names the component; a \"type\" here would change nothing");
        if (error_) return false;
        done.push_back(component);
        // The reader touches only the fields named, so the others keep the template's values.
        FieldReader reader(*this, at_);
        if (!reader.Apply(*component, fields)) {
            error_ = reader.error();
            return false;
        }
        at_.Pop();
    }
    return true;
}

LoadResult<std::unique_ptr<SceneObject>> HierarchyBuilder::Build(const Json& document) {
    std::unique_ptr<SceneObject> root = Node(document, 0);
    if (error_) return *error_;
    // Must precede the loops below: their readers resolve object paths through FindObject, which
    // dereferences root_.
    root_ = root.get();
    for (PendingFields& f : fields_) {
        // Restores the place saved with the component, since the reader builds the places of its
        // faults on at_.
        at_ = f.at;
        FieldReader reader(*this, at_);
        if (!reader.Apply(*f.component, *f.json)) return reader.error();
    }
    // Runs after all plain fields, so where both write the same field the value from "set"
    // remains.
    for (const PendingSet& o : overrides_)
        if (!Apply(o)) return *error_;
    return root;
}

}  // namespace grove
