/*
 * Writes components and object trees as JSON. Hierarchy walks the tree and calls DumpComponent for
 * each component, which passes a FieldDumper to the component's own Fields. The dumper writes
 * through out_, which points at the component's JSON object and, during a list, at a temporary
 * array. The root given at the top is handed down unchanged, so reference paths at every depth
 * start from the same object.
 */
#include "host/data/FieldDump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "host/data/FieldVisitor.h"
#include "host/runtime/Callback.h"
#include "host/scene/Component.h"
#include "host/scene/SceneObject.h"
#include "host/scene/Template.h"

namespace grove {
namespace {

// The shortest decimal that reads back as the same float: 0.1f dumps as 0.1, not 0.100000001.
double Shortest(float f) {
    char buf[32];
    // to_chars writes no terminator, so one byte is held back for the '\0' that strtod needs.
    auto r = std::to_chars(buf, buf + sizeof buf - 1, f);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

Json Numbers(std::initializer_list<float> values) {
    Json out = Json::array();
    for (float v : values) out.push_back(Shortest(v));
    return out;
}

// JSON numbers cannot express infinity, so infinite tangents become strings.
Json Tangent(float t) {
    if (std::isinf(t)) return t > 0 ? "Infinity" : "-Infinity";
    return Shortest(t);
}

// Climbs the parents and puts each name in front. For A > B > C, the path of C is "B/C" when root
// is A, since the root's own name is left out, and "/A/B/C" when the climb never meets root or
// root is null.
std::string PathFrom(const SceneObject* root, const SceneObject& o) {
    if (&o == root) return ".";
    std::string path = o.name;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        if (p == root) return path;
        path = p->name + "/" + path;
    }
    return "/" + path;
}

// A component is named by the path of its object plus its type name. A null pointer or another
// kind of object becomes null.
Json RefJson(const Object* o, const SceneObject* root) {
    if (!o) return nullptr;
    if (auto* t = dynamic_cast<const Template*>(o)) return {{"template", t->path()}};
    if (auto* s = dynamic_cast<const SceneObject*>(o)) return {{"ref", PathFrom(root, *s)}};
    if (auto* c = dynamic_cast<const Component*>(o))
        return {{"ref", PathFrom(root, c->gameObject())}, {"component", std::string(c->TypeName())}};
    return nullptr;
}

class FieldDumper final : public FieldVisitor {
public:
    FieldDumper(const SceneObject* root, Json& out) : root_(root), out_(&out) {}

    void Visit(const char* n, bool& v) override { Put(n, v); }
    void Visit(const char* n, int& v) override { Put(n, v); }
    void Visit(const char* n, float& v) override { Put(n, Shortest(v)); }
    void Visit(const char* n, std::string& v) override { Put(n, v); }
    void Visit(const char* n, Vec2& v) override { Put(n, Numbers({v.x, v.y})); }
    void Visit(const char* n, Vec3& v) override { Put(n, Numbers({v.x, v.y, v.z})); }
    void Visit(const char* n, ColorRGBA& v) override { Put(n, Numbers({v.r, v.g, v.b, v.a})); }
    void Visit(const char* n, Curve& v) override {
        Json keys = Json::array();
        for (const Keyframe& k : v.keys())
            keys.push_back({{"time", Shortest(k.time)}, {"value", Shortest(k.value)},
                            {"inTangent", Tangent(k.inTangent)}, {"outTangent", Tangent(k.outTangent)}});
        Put(n, std::move(keys));
    }
    // The first entry with the value gives the name; a value without an entry is written as its
    // number, so it is not lost.
    void VisitEnum(const char* n, int& value, std::span<const EnumEntry> entries) override {
        for (auto& e : entries)
            if (e.value == value) return Put(n, e.name);
        Put(n, value);
    }
    void VisitRef(const char* n, RefBase& ref, const RefTarget&) override { Put(n, RefJson(ref.GetObject(), root_)); }
    void VisitList(const char* n, ListField& list) override {
        Json items = Json::array();
        // Elements come back through the Visit methods with a null name, so out_ must point at the
        // array while they are visited and be put back before the list itself is stored. Each
        // nested list saves its own outer target.
        Json* outer = out_;
        out_ = &items;
        for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
        out_ = outer;
        Put(n, std::move(items));
    }
    void VisitAsset(const char* n, AssetRefBase& asset) override {
        Put(n, asset.path.empty() ? Json(nullptr) : Json(asset.path));
    }
    void VisitCallbacks(const char* n, CallbackList& callbacks) override {
        Json items = Json::array();
        for (const Callback& c : callbacks.items())
            items.push_back({{"target", RefJson(c.target.GetObject(), root_)},
                             {"call", c.operation.empty() ? Json(nullptr) : Json(c.operation)}});
        Put(n, std::move(items));
    }

private:
    // A null name means a list element, and then out_ must be an array; with a name it must be an
    // object.
    void Put(const char* name, Json value) {
        if (name) (*out_)[name] = std::move(value);
        else out_->push_back(std::move(value));
    }
    const SceneObject* root_;
    Json* out_;
};

// Rounding comes before the wrap: 359.9996 rounds to 360 and then becomes 0. In the other order it
// would come out as 360, outside the range.
float Angle(float degrees) {
    float a = std::round(degrees * 1000.0f) / 1000.0f;
    return a >= 360.0f ? a - 360.0f : a;
}

// Recurses into the children with root unchanged; only the object being written moves down.
Json Hierarchy(SceneObject& o, const SceneObject* root) {
    Vec3 p = o.transform().localPosition(), r = o.transform().localEulerAngles(), s = o.transform().localScale();
    Json out = {{"name", o.name}, {"tag", o.tag}, {"active", o.activeSelf()},
                {"transform", {{"position", Numbers({p.x, p.y, p.z})},
                               {"rotation", Numbers({Angle(r.x), Angle(r.y), Angle(r.z)})},
                               {"scale", Numbers({s.x, s.y, s.z})}}}};
    Json components = Json::array();
    for (auto& c : o.components()) components.push_back(DumpComponent(*c, root));
    out["components"] = std::move(components);
    Json children = Json::array();
    for (auto& c : o.children()) children.push_back(Hierarchy(*c, root));
    out["children"] = std::move(children);
    return out;
}

}  // namespace

Json DumpComponent(Component& component, const SceneObject* root) {
    Json out = {{"type", std::string(component.TypeName())}};
    // Only the switched-off state is written; a reader that finds no "enabled" key leaves the
    // component's state alone.
    if (!component.enabled()) out["enabled"] = false;
    FieldDumper dumper(root, out);
    component.Fields(dumper);
    return out;
}

// The top object is its own root, so references to it come out as ".".
Json DumpHierarchy(SceneObject& root) { return Hierarchy(root, &root); }

}  // namespace grove
