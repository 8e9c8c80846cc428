// Lets calls from another thread reach an object only while it is alive. The object wraps each
// handler it gives away; once it closes its gate (at the latest when it is destroyed) no wrapped
// handler runs, and none is still running, so a late event cannot touch a freed object.
//
// A wrapped handler runs under the gate's lock: it must be short and must not close the gate.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace grove {

class EventGate {
public:
    EventGate() : state_(std::make_shared<State>()) {}
    // A copy guards a different object: it gets a gate of its own.
    EventGate(const EventGate&) : EventGate() {}
    EventGate& operator=(const EventGate&) = delete;
    ~EventGate() { Close(); }

    template <class... Args, class F>
    std::function<void(Args...)> Wrap(F handler) const {
        return [state = state_, handler = std::move(handler)](Args... args) {
            std::lock_guard lock(state->mutex);
            if (state->open) handler(std::forward<Args>(args)...);
        };
    }

    // Returns once no handler is running; none runs afterwards.
    void Close() {
        std::lock_guard lock(state_->mutex);
        state_->open = false;
    }
    bool open() const {
        std::lock_guard lock(state_->mutex);
        return state_->open;
    }

private:
    struct State {
        std::mutex mutex;
        bool open = true;
    };
    std::shared_ptr<State> state_;
};

}  // namespace grove
