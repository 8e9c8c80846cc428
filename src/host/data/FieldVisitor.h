// One list of designer fields per component serves loading, cloning and dumping:
//
//     void Fields(FieldVisitor& v) override {
//         v("TimeEndLevel", TimeEndLevel);
//         v("Levels", Levels);
//     }
//
// A visitor overrides the kinds it cares about; the rest are ignored. Inside a list, elements are
// visited with a null name.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "host/runtime/Curve.h"
#include "host/runtime/Math.h"
#include "host/scene/Object.h"

namespace grove {

class SceneObject;
class Component;
class Template;
class CallbackList;

// Names of an enumeration's members, by value. Specialise for each enumeration used as a field:
//     template <> struct EnumNames<Block::TypeSound> { static constexpr EnumEntry entries[] = {...}; };
struct EnumEntry {
    const char* name;
    int value;
};
template <class E>
struct EnumNames;

// What a reference field may point at.
struct RefTarget {
    enum class Kind { Object, Component, Template };
    Kind kind;
    const char* typeName;
    // Does this object fit the field (for components: the component's own type)?
    bool (*accepts)(const Object*);
    // For component fields given only an object: the first fitting component on it.
    Object* (*pick)(SceneObject&);
};

template <class T>
const RefTarget& RefTargetOf();

// A list field seen without its element type.
class ListField {
public:
    virtual ~ListField() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t n) = 0;
    virtual void VisitElement(std::size_t i, class FieldVisitor& v) = 0;
};

// A loaded asset (clip, material, mesh, picture, font) by its path under the asset root.
class AssetRefBase {
public:
    virtual ~AssetRefBase() = default;
    std::string path;
    // Loads `path`; on failure leaves the asset empty and says why in `error`.
    virtual bool Load(std::string& error) = 0;
    // No asset (data wrote null).
    virtual void Clear() { path.clear(); }
    virtual const char* TypeName() const = 0;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(const char*, bool&) {}
    virtual void Visit(const char*, int&) {}
    virtual void Visit(const char*, float&) {}
    virtual void Visit(const char*, std::string&) {}
    virtual void Visit(const char*, Vec2&) {}
    virtual void Visit(const char*, Vec3&) {}
    virtual void Visit(const char*, ColorRGBA&) {}
    virtual void Visit(const char*, Curve&) {}
    virtual void VisitEnum(const char*, int& /*value*/, std::span<const EnumEntry>) {}
    virtual void VisitRef(const char*, RefBase&, const RefTarget&) {}
    virtual void VisitList(const char*, ListField&) {}
    virtual void VisitAsset(const char*, AssetRefBase&) {}
    virtual void VisitCallbacks(const char*, CallbackList&) {}

    template <class T>
    void operator()(const char* name, T& value);
};

template <class T>
class ListFieldOf final : public ListField {
public:
    explicit ListFieldOf(std::vector<T>& v) : v_(v) {}
    std::size_t Size() const override { return v_.size(); }
    void Resize(std::size_t n) override { v_.resize(n); }
    void VisitElement(std::size_t i, FieldVisitor& visitor) override { visitor(nullptr, v_[i]); }

private:
    std::vector<T>& v_;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
void FieldVisitor::operator()(const char* name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        int v = static_cast<int>(value);
        VisitEnum(name, v, std::span<const EnumEntry>(EnumNames<T>::entries));
        value = static_cast<T>(v);
    } else if constexpr (IsRef<T>::value) {
        VisitRef(name, value, RefTargetOf<typename IsRef<T>::Target>());
    } else if constexpr (IsVector<T>::value) {
        static_assert(!std::is_same_v<T, std::vector<bool>>, "use std::vector<char> for a list of flags");
        ListFieldOf<typename T::value_type> list(value);
        VisitList(name, list);
    } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
        VisitAsset(name, value);
    } else if constexpr (std::is_base_of_v<CallbackList, T>) {
        VisitCallbacks(name, value);
    } else {
        Visit(name, value);
    }
}

}  // namespace grove

#include "host/scene/Component.h"
#include "host/scene/SceneObject.h"
#include "host/scene/Template.h"

namespace grove {

template <class T>
const RefTarget& RefTargetOf() {
    static const RefTarget target = [] {
        RefTarget t{};
        if constexpr (std::is_same_v<T, SceneObject>) {
            t.kind = RefTarget::Kind::Object;
            t.typeName = "object";
        } else if constexpr (std::is_same_v<T, Template>) {
            t.kind = RefTarget::Kind::Template;
            t.typeName = "template";
        } else {
            static_assert(std::is_base_of_v<Component, T>, "a reference field points at an object, a component or a template");
            t.kind = RefTarget::Kind::Component;
            t.typeName = "component";
        }
        t.accepts = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
        t.pick = [](SceneObject& o) -> Object* {
            if constexpr (std::is_same_v<T, SceneObject>) return &o;
            else if constexpr (std::is_same_v<T, Template>) return nullptr;
            else return o.GetComponent<T>();
        };
        return t;
    }();
    return target;
}

}  // namespace grove
