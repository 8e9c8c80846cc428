// Identity of everything the scene can point at (objects, components, templates), and the weak
// handle `Ref<T>` that tests false once its target is gone.
#pragma once

#include <memory>
#include <string>

namespace grove {

class Object;

// Shared between an object and every handle to it; the object clears `target` as it dies, so a
// handle never dangles.
struct ObjectControl {
    Object* target = nullptr;
};

// Base of everything a handle can point at; not copyable, since a copy would share its handles.
class Object {
public:
    Object() : control_(std::make_shared<ObjectControl>(ObjectControl{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { control_->target = nullptr; }

    const std::shared_ptr<ObjectControl>& Control() const { return control_; }

private:
    std::shared_ptr<ObjectControl> control_;
};

// Untyped part of a handle: what the field visitor, cloning and loading work on.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) : control_(o ? o->Control() : nullptr) {}
    Object* GetObject() const { return control_ ? control_->target : nullptr; }
    void SetObject(const Object* o) { control_ = o ? o->Control() : nullptr; }
    void Reset() { control_.reset(); }
    bool operator==(const RefBase& o) const { return GetObject() == o.GetObject(); }

protected:
    std::shared_ptr<ObjectControl> control_;
};

// A weak handle to a T: reads as nullptr once the target is destroyed.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* t) : RefBase(t) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : RefBase(o.get()) {}

    // dynamic_cast: a handle may have been set through the untyped base by a loader.
    T* get() const { return dynamic_cast<T*>(GetObject()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* t) const { return get() == t; }
};

}  // namespace grove
