// The thread on which an advert network reports: loads that finish, rewards earned, adverts
// closed. A phone's networks call back on threads of their own, at moments of their choosing; the
// desktop networks do the same through this, each event some delay after it was posted.
//
// Tests and scripts can hold the thread and hand out events one at a time or all at once; they
// still run on this thread, never on the caller's.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace grove {

class AdEventThread {
public:
    explicit AdEventThread(double delaySeconds = 0);
    // Pending events are dropped; an event being delivered finishes first.
    ~AdEventThread();
    AdEventThread(const AdEventThread&) = delete;
    AdEventThread& operator=(const AdEventThread&) = delete;

    // Runs `event` on this thread once the delay plus `extraSeconds` have passed. Events run one at
    // a time, in the order they fall due (posting order among equals).
    void Post(std::function<void()> event, double extraSeconds = 0);
    void SetDelay(double seconds);

    // While held, no event falls due by itself.
    void Hold(bool held);
    // Runs the next pending event now, whatever its time, and returns once it has run; false when
    // nothing was pending.
    bool DeliverNext();
    // Runs every event pending now, in order, and returns once they have run. Returns how many.
    std::size_t DeliverAll();
    std::size_t Pending() const;
    // The thread's identity, for checks that handlers run off the main thread.
    std::thread::id id() const { return thread_.get_id(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        Clock::time_point due;
        std::uint64_t sequence;
        std::function<void()> event;
    };

    void Run();
    std::size_t Force(std::size_t count);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Entry> queue_;  // ordered by (due, sequence)
    Clock::duration delay_{};
    std::uint64_t next_sequence_ = 0;
    std::size_t forced_ = 0;  // front events to run regardless of time
    bool delivering_ = false;
    bool held_ = false;
    bool stop_ = false;
    std::thread thread_;  // last: starts once the rest is built
};

}  // namespace grove
