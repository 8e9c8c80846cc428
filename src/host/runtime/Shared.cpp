#include "host/runtime/Shared.h"

#include <vector>

namespace grove {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void SharedInstances::OnReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void SharedInstances::ResetAll() {
    // A reset may make another instance (a destructor calling Shared()); run until none is left.
    while (!Resets().empty()) {
        std::vector<std::function<void()>> now;
        now.swap(Resets());
        for (auto it = now.rbegin(); it != now.rend(); ++it) (*it)();
    }
}

}  // namespace grove
