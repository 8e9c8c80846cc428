#include "host/runtime/Callback.h"

#include "host/runtime/Log.h"
#include "host/scene/Component.h"

namespace grove {

void Callback::Invoke() const {
    if (fn_) {
        if (bound_ && !target.GetObject()) return;
        fn_();
        return;
    }
    if (operation.empty()) return;
    auto* component = dynamic_cast<Component*>(target.GetObject());
    if (!component) return;
    if (!component->Call(operation)) {
        Log::Error("CALLBACK", std::string(component->TypeName()) + " has no operation '" + operation + "'");
    }
}

void CallbackList::Invoke() const {
    // Copy: a callback may change this list (a window rebinding its buttons).
    std::vector<Callback> snapshot = list_;
    for (auto& c : snapshot) c.Invoke();
}

}  // namespace grove
