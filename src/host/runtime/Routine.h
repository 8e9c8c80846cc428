// Timed routines as C++20 coroutines. A routine is started on a component
// (`StartRoutine(DelayEnd(ground))`), runs at once up to its first wait, and resumes at the frame
// point its wait names. It ends when its component's object is destroyed or hidden.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <vector>

namespace grove {

class Component;
class RoutineScheduler;

struct RoutinePromise;

class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// The coroutine state of a Routine: which scheduler adopted it and in which slot.
struct RoutinePromise {
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t slot = 0;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    // Suspended at birth so that the scheduler can adopt it before its body runs; StartRoutine then
    // resumes it at once.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

enum class WaitKind : std::uint8_t { None, Seconds, NextPhysicsStep, NextFrame, EndOfFrame };

namespace Wait {

// What `co_await Wait::...` suspends on: the frame point to resume at.
struct Awaiter {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Game seconds; resumes in a later frame, once game time has reached the mark.
inline Awaiter Seconds(double s) { return {WaitKind::Seconds, s}; }
inline Awaiter NextPhysicsStep() { return {WaitKind::NextPhysicsStep}; }
inline Awaiter NextFrame() { return {WaitKind::NextFrame}; }
inline Awaiter EndOfFrame() { return {WaitKind::EndOfFrame}; }

}  // namespace Wait

// Owns every running routine. Slots are reused, so a wait and resume allocates nothing once the
// slot table has grown to the scene's needs.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    void Start(Component* owner, Routine routine);
    void StopAll(const Component* owner);
    void Clear();

    // Frame points (Host::Tick): resume the routines whose wait is over.
    void ResumePhysicsStep();
    void ResumeFrame(double now, std::int64_t frame);
    void ResumeEndOfFrame();

    std::size_t RunningCount() const { return running_count_; }

private:
    friend struct Wait::Awaiter;
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        WaitKind kind = WaitKind::None;
        double due = 0;
        std::int64_t frame = 0;
        std::uint64_t pass = 0;
        bool running = false;
        bool stop = false;
    };

    void Register(std::uint32_t slot, WaitKind kind, double seconds);
    void ResumeSlot(std::uint32_t index);
    void Free(std::uint32_t index);
    template <class Ready>
    void ResumeWhere(WaitKind kind, Ready ready);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t running_count_ = 0;
    std::uint64_t pass_ = 0;
};

}  // namespace grove
