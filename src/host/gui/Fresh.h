// State a component keeps for itself (caches, what a press is doing). Cloning copy-constructs
// components; a clone must start with fresh state of its own, not the original's.
#pragma once

namespace grove {

template <class T>
struct Fresh {
    T value{};

    Fresh() = default;
    Fresh(const Fresh&) {}
    Fresh& operator=(const Fresh&) { return *this; }

    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
    T& operator*() { return value; }
    const T& operator*() const { return value; }
};

}  // namespace grove
