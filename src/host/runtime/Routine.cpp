#include "host/runtime/Routine.h"

#include <cassert>

#include "host/runtime/Log.h"
#include "host/runtime/Time.h"

namespace grove {

void RoutinePromise::unhandled_exception() {
    // No exception may cross a hook; a routine that throws ends here with a line in the log.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("ROUTINE", std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("ROUTINE", "routine ended by an unknown exception");
    }
}

void Wait::Awaiter::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    assert(p.scheduler && "co_await a Wait only inside a routine started with StartRoutine");
    p.scheduler->Register(p.slot, kind, seconds);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = std::uint32_t(slots_.size());
        slots_.emplace_back();
    }
    slots_[index] = Slot{h, owner};
    h.promise().scheduler = this;
    h.promise().slot = index;
    ++running_count_;
    ResumeSlot(index);
}

void RoutineScheduler::Register(std::uint32_t slot, WaitKind kind, double seconds) {
    Slot& s = slots_[slot];
    s.kind = kind;
    s.due = Time::time() + seconds;
    s.frame = Time::frameCount();
    s.pass = pass_;
}

void RoutineScheduler::ResumeSlot(std::uint32_t index) {
    Routine::Handle h = slots_[index].handle;
    slots_[index].kind = WaitKind::None;
    slots_[index].running = true;
    h.resume();
    // The vector may have grown while the routine ran; index again.
    Slot& s = slots_[index];
    s.running = false;
    if (h.done() || s.stop) Free(index);
}

void RoutineScheduler::Free(std::uint32_t index) {
    Slot& s = slots_[index];
    if (!s.handle) return;
    Routine::Handle h = s.handle;
    s = Slot{};
    free_.push_back(index);
    --running_count_;
    h.destroy();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.handle || s.owner != owner) continue;
        // A routine that hides its own object is still on the stack: end it when it yields.
        if (s.running) {
            s.stop = true;
        } else {
            Free(i);
        }
    }
}

void RoutineScheduler::Clear() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].handle) continue;
        // The routine that called Clear is on the stack: it ends when it yields, as in StopAll.
        if (slots_[i].running) {
            slots_[i].stop = true;
        } else {
            Free(i);
        }
    }
}

template <class Ready>
void RoutineScheduler::ResumeWhere(WaitKind kind, Ready ready) {
    // A routine that waits again during this pass (or starts during it) waits for the next one.
    const std::uint64_t pass = ++pass_;
    const std::size_t count = slots_.size();
    for (std::uint32_t i = 0; i < count; ++i) {
        const Slot& s = slots_[i];
        if (!s.handle || s.kind != kind || s.pass == pass || s.stop || !ready(s)) continue;
        ResumeSlot(i);
    }
}

void RoutineScheduler::ResumePhysicsStep() {
    ResumeWhere(WaitKind::NextPhysicsStep, [](const Slot&) { return true; });
}

void RoutineScheduler::ResumeFrame(double now, std::int64_t frame) {
    constexpr double kEpsilon = 1e-6;  // game time is a sum of float deltas
    ResumeWhere(WaitKind::NextFrame, [frame](const Slot& s) { return s.frame < frame; });
    ResumeWhere(WaitKind::Seconds,
                [now, frame](const Slot& s) { return s.frame < frame && now + kEpsilon >= s.due; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere(WaitKind::EndOfFrame, [](const Slot&) { return true; });
}

}  // namespace grove
