// Shared instances: one instance of a class, reached through its class-level Shared().
// Components register theirs in their creation hook (a Ref, so it goes false with the object);
// plain classes are made on the first Shared(). Tests and a host restart call ResetAll.
#pragma once

#include <functional>
#include <memory>

namespace grove {

class SharedInstances {
public:
    // Runs `reset` at the next ResetAll (once).
    static void OnReset(std::function<void()> reset);
    static void ResetAll();
};

// For plain classes: `SavedGame& SavedGame::Shared() { return SharedInstance<SavedGame>::Get(); }`
template <class T>
class SharedInstance {
public:
    static T& Get() {
        if (!instance_) {
            instance_ = std::make_unique<T>();
            SharedInstances::OnReset([] { instance_.reset(); });
        }
        return *instance_;
    }
    static bool Exists() { return instance_ != nullptr; }

private:
    static inline std::unique_ptr<T> instance_;
};

}  // namespace grove
