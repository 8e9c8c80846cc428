// A parameterless callable bound to an object and one of its operations, and an ordered list of
// them. A callback whose target is gone does nothing. Designer data names the operation
// ({"target": {"ref": "Path", "component": "Type"}, "call": "Operation"}); code may bind a function.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/scene/Object.h"

namespace grove {

// One callable: a bound operation of an object, or a plain function.
class Callback {
public:
    Callback() = default;
    // Target and operation by name, resolved through Component::Call when invoked.
    Callback(const Object* target, std::string operation) : target(target), operation(std::move(operation)) {}
    // A function of the target's; the target keeps it from outliving the object.
    Callback(const Object* target, std::function<void()> fn) : target(target), fn_(std::move(fn)), bound_(target != nullptr) {}
    // A free function with no owner (plain classes' shared instances).
    explicit Callback(std::function<void()> fn) : fn_(std::move(fn)) {}

    void Invoke() const;
    explicit operator bool() const { return fn_ || !operation.empty(); }

    RefBase target;
    std::string operation;

private:
    std::function<void()> fn_;
    bool bound_ = false;
};

// An event's subscribers, run in the order they were added.
class CallbackList {
public:
    void Add(Callback c) { list_.push_back(std::move(c)); }
    void RemoveAll() { list_.clear(); }
    // In order; a callback added during the call waits for the next Invoke.
    void Invoke() const;
    std::size_t Count() const { return list_.size(); }
    std::vector<Callback>& items() { return list_; }
    const std::vector<Callback>& items() const { return list_; }

private:
    std::vector<Callback> list_;
};

}  // namespace grove
