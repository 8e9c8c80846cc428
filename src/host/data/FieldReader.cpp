/*
 * Fills a component from a JSON object by acting as the visitor of its Fields. Each visit fetches
 * its value through Begin, converts it and closes with End, while at_ grows and shrinks in step so
 * that a fault knows its place. The first Fail is kept, and from then on Begin returns nullptr,
 * which turns the remaining visits into no-ops. Apply finishes by looking for keys that no field
 * asked for. Object paths and templates are resolved by the LoadContext.
 */
#include "host/data/FieldReader.h"

#include <algorithm>
#include <typeindex>

#include "host/data/CloseNames.h"
#include "host/data/ValueReader.h"
#include "host/runtime/Callback.h"
#include "host/scene/ComponentRegistry.h"

namespace grove {
namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Keys of a small JSON object that a reader does not know: a typo must not be silently dropped.
std::string UnknownKey(const Json& j, std::initializer_list<const char*> known) {
    // Returns the first key not in the list, or an empty string when all are known.
    for (auto& [key, value] : j.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) return key;
    }
    return {};
}

std::string KnownList(std::initializer_list<const char*> known) {
    std::string out;
    for (const char* k : known) out += std::string(out.empty() ? "" : ", ") + k;
    return out;
}

std::string ComponentsOf(const SceneObject& o) {
    std::string out;
    for (auto& c : o.components()) out += (out.empty() ? "" : ", ") + std::string(c->TypeName());
    return out.empty() ? "no components" : out;
}

}  // namespace

// Values set before a fault stay in the component; nothing is rolled back. failed_ is not reset
// here, so once a reader has failed, later calls fail too and a fresh reader is needed.
bool FieldReader::Apply(Component& component, const Json& fields) {
    object_ = &fields;
    names_.clear();
    // The caller has already used "type" to choose the component, so it counts as used and the
    // check for unknown keys passes over it.
    used_ = {"type"};
    if (auto it = fields.find("enabled"); it != fields.end()) {
        used_.push_back("enabled");
        if (!it->is_boolean()) {
            at_.Push("enabled");
            Fail("expected true or false, found " + JsonBrief(*it));
            at_.Pop();
            return false;
        }
        component.SetEnabled(it->get<bool>());
    }
    component.Fields(*this);
    if (failed_) return false;
    // This check has to follow Fields, because only then does used_ hold each key that a field
    // claimed. names_ also holds fields the data left out, so a misspelt key can be matched to the
    // field it missed.
    for (auto& [key, value] : fields.items()) {
        if (Has(used_, key)) continue;
        at_.Push(key);
        std::string type(component.TypeName());
        Fail("unknown field '" + key + "' of " + type +
             (names_.empty() ? " (" + type + " has no designer fields)" : DidYouMean(key, names_)));
        at_.Pop();
        return false;
    }
    return true;
}

// With a null name the value is the current list element, whose index VisitList has already
// pushed. A named field is noted in names_ even when the data lacks it; then the result is
// nullptr, at_ is untouched and the field keeps its value.
const Json* FieldReader::Begin(const char* name) {
    if (failed_) return nullptr;
    if (!name) return element_;
    names_.emplace_back(name);
    auto it = object_->find(name);
    if (it == object_->end()) return nullptr;
    used_.emplace_back(name);
    at_.Push(name);
    return &*it;
}

// Call only after Begin returned a value. A call after nullptr would pop a place that belongs to
// the caller.
void FieldReader::End(const char* name) {
    if (name) at_.Pop();
}

// The place is read from at_ at this moment, so callers push the offending key first and pop it
// afterwards. `below` extends the place to a spot inside the value.
void FieldReader::Fail(std::string what, std::string_view below) {
    if (failed_) return;
    failed_ = true;
    error_ = LoadError{context_.File(), at_.ToString() + std::string(below), std::move(what), {}};
}

// For an error raised while loading something else, such as a template: Within receives it
// together with this file and the current place.
void FieldReader::Fail(LoadError error) {
    if (failed_) return;
    failed_ = true;
    error_ = Within(std::move(error), context_.File(), at_.ToString());
}

// Shared by the kinds that ValueReader converts by overload; the fault carries both the message
// and the position inside the value.
template <class T>
void FieldReader::Plain(const char* name, T& value) {
    const Json* j = Begin(name);
    if (!j) return;
    ValueFault fault;
    if (!ValueReader::Read(*j, value, fault)) Fail(fault.what, fault.where);
    End(name);
}

void FieldReader::Visit(const char* name, bool& v) { Plain(name, v); }
void FieldReader::Visit(const char* name, int& v) { Plain(name, v); }
void FieldReader::Visit(const char* name, float& v) { Plain(name, v); }
void FieldReader::Visit(const char* name, std::string& v) { Plain(name, v); }
void FieldReader::Visit(const char* name, Vec2& v) { Plain(name, v); }
void FieldReader::Visit(const char* name, Vec3& v) { Plain(name, v); }
void FieldReader::Visit(const char* name, ColorRGBA& v) { Plain(name, v); }
void FieldReader::Visit(const char* name, Curve& v) { Plain(name, v); }

void FieldReader::VisitEnum(const char* name, int& value, std::span<const EnumEntry> entries) {
    const Json* j = Begin(name);
    if (!j) return;
    ValueFault fault;
    if (!ValueReader::ReadEnum(*j, value, entries, fault)) Fail(fault.what, fault.where);
    End(name);
}

// Resolves "ref" to an object first, then "component" on that object. Without "component" the
// field's own pick chooses: the object itself for an object field, the first fitting component for
// a component field. needComponent turns that choice off, so the type has to be named.
Object* FieldReader::ReadTarget(const Json& j, const RefTarget& target, bool needComponent) {
    static constexpr std::initializer_list<const char*> known = {"ref", "component"};
    if (!j.is_object() || !j.contains("ref")) {
        Fail(std::string(j.is_object() && j.contains("template") ? "this field points inside this file; "
                                                                   : "") +
             "expected {\"ref\": \"path/in/this/file\"" + (target.kind == RefTarget::Kind::Object ? "" : ", \"component\": \"Type\"") +
             "} or null, found " + JsonBrief(j));
        return nullptr;
    }
    if (std::string bad = UnknownKey(j, known); !bad.empty()) {
        at_.Push(bad);
        Fail("unknown key '" + bad + "' in a reference (" + KnownList(known) + ")");
        at_.Pop();
        return nullptr;
    }
    const Json& path = j["ref"];
    if (!path.is_string()) {
        at_.Push("ref");
        Fail("expected a path of object names, found " + JsonBrief(path));
        at_.Pop();
        return nullptr;
    }
    std::string why;
    at_.Push("ref");
    // "ref" stays pushed until after Fail, so that the fault points at the path and not at the
    // whole reference.
    SceneObject* object = context_.FindObject(path.get<std::string>(), why);
    if (!object) Fail(why);
    at_.Pop();
    if (!object) return nullptr;
    auto type = j.find("component");
    if (type == j.end()) {
        Object* picked = needComponent ? nullptr : target.pick(*object);
        if (!picked) Fail("'" + path.get<std::string>() + "' has no component that fits this field (it has " +
                          ComponentsOf(*object) + "); name one with \"component\"");
        return picked;
    }
    at_.Push("component");
    Object* picked = nullptr;
    // entry is null both for a value that is not a string and for an unknown name, so the string
    // test below must come before the test of entry.
    const ComponentRegistry::Entry* entry = type->is_string() ? ComponentRegistry::Instance().Find(type->get<std::string>()) : nullptr;
    if (target.kind == RefTarget::Kind::Object) {
        Fail("this field points at an object, not a component; drop \"component\"");
    } else if (!type->is_string()) {
        Fail("expected a component type name, found " + JsonBrief(*type));
    } else if (!entry) {
        Fail("unknown component type '" + type->get<std::string>() + "'" +
             DidYouMean(type->get<std::string>(), ComponentRegistry::Instance().Names()));
    } else {
        // Compares exact types: a component of a derived class does not answer to its base's name.
        // When the object has several of the type, the first is taken.
        for (auto& c : object->components())
            if (std::type_index(typeid(*c)) == entry->type) {
                picked = c.get();
                break;
            }
        if (!picked) Fail("'" + path.get<std::string>() + "' has no " + entry->name + " (it has " + ComponentsOf(*object) + ")");
        else if (!target.accepts(picked)) {
            // The component exists on the object, but its type is not one the field can hold.
            Fail("a " + entry->name + " does not fit this field");
            picked = nullptr;
        }
    }
    at_.Pop();
    return picked;
}

// null clears the reference, while an absent key keeps what it held. Template fields take only the
// one-key "template" form; the other kinds go through ReadTarget, which reports its own faults.
void FieldReader::VisitRef(const char* name, RefBase& ref, const RefTarget& target) {
    const Json* j = Begin(name);
    if (!j) return;
    if (j->is_null()) {
        ref.Reset();
    } else if (target.kind == RefTarget::Kind::Template) {
        if (!j->is_object() || j->size() != 1 || !j->contains("template") || !(*j)["template"].is_string()) {
            Fail("expected {\"template\": \"path/under/assets.json\"} or null, found " + JsonBrief(*j));
        } else {
            at_.Push("template");
            LoadResult<Template*> t = context_.FindTemplate((*j)["template"].get<std::string>());
            if (t) ref.SetObject(*t);
            else Fail(std::move(t.error()));
            at_.Pop();
        }
    } else if (Object* o = ReadTarget(*j, target, false)) {
        ref.SetObject(o);
    }
    End(name);
}

void FieldReader::VisitList(const char* name, ListField& list) {
    const Json* j = Begin(name);
    if (!j) return;
    if (!j->is_array()) {
        Fail("expected a list [...], found " + JsonBrief(*j));
    } else {
        // For a list within a list, j is itself the current element, so the outer element is saved
        // here and put back after the loop. In [[1, 2], [3]] the inner visit moves element_ to 1
        // and 2, then returns it to [1, 2].
        const Json* outer = element_;
        // Slots must exist before VisitElement writes into them. The list takes the length of the
        // JSON array, so surplus old elements are dropped.
        list.Resize(j->size());
        for (std::size_t i = 0; i < j->size() && !failed_; ++i) {
            at_.Push(i);
            element_ = &(*j)[i];
            list.VisitElement(i, *this);
            at_.Pop();
        }
        element_ = outer;
    }
    End(name);
}

void FieldReader::VisitAsset(const char* name, AssetRefBase& asset) {
    const Json* j = Begin(name);
    if (!j) return;
    if (j->is_null()) {
        asset.Clear();
    } else if (!j->is_string()) {
        Fail(std::string("expected the path of a ") + asset.TypeName() + " under the asset root, found " + JsonBrief(*j));
    } else {
        // Load takes no path argument and reads the member, so the path is set first.
        asset.path = j->get<std::string>();
        std::string why;
        if (!asset.Load(why)) Fail(std::string("cannot load ") + asset.TypeName() + " '" + asset.path + "': " + why);
    }
    End(name);
}

void FieldReader::VisitCallbacks(const char* name, CallbackList& callbacks) {
    static constexpr std::initializer_list<const char*> known = {"target", "call"};
    const Json* j = Begin(name);
    if (!j) return;
    if (!j->is_array()) {
        Fail("expected a list of [{\"target\": {\"ref\": ..., \"component\": ...}, \"call\": \"Operation\"}], found " + JsonBrief(*j));
        End(name);
        return;
    }
    // Callbacks are collected here and installed only after the whole list has been read, so a
    // fault in any entry leaves the component's present callbacks as they were.
    std::vector<Callback> read;
    for (std::size_t i = 0; i < j->size() && !failed_; ++i) {
        const Json& e = (*j)[i];
        at_.Push(i);
        if (!e.is_object() || !e.contains("target") || !e.contains("call")) {
            Fail("expected {\"target\": {\"ref\": \"path\", \"component\": \"Type\"}, \"call\": \"Operation\"}, found " + JsonBrief(e));
        } else if (std::string bad = UnknownKey(e, known); !bad.empty()) {
            at_.Push(bad);
            Fail("unknown key '" + bad + "' in a callback (" + KnownList(known) + ")");
            at_.Pop();
        } else if (!e["call"].is_string() || e["call"].get_ref<const std::string&>().empty()) {
            at_.Push("call");
            Fail("expected the name of an operation, found " + JsonBrief(e["call"]));
            at_.Pop();
        } else {
            at_.Push("target");
            // A callback runs an operation of a component, so its target must name one.
            if (!e["target"].is_object() || !e["target"].contains("component")) {
                Fail("expected {\"ref\": \"path\", \"component\": \"Type\"}: a callback calls a component, found " +
                     JsonBrief(e["target"]));
            } else if (Object* target = ReadTarget(e["target"], RefTargetOf<Component>(), true)) {
                read.emplace_back(target, e["call"].get<std::string>());
            }
            at_.Pop();
        }
        at_.Pop();
    }
    // An empty list also gets here and removes all callbacks.
    if (!failed_) {
        callbacks.RemoveAll();
        for (auto& c : read) callbacks.Add(std::move(c));
    }
    End(name);
}

}  // namespace grove
