/*
 * Runs posted functions one after another on a thread of its own, each when its time comes or when
 * a caller forces it. Post, Hold and Force change the shared state under one mutex and signal
 * wake_; Run looks at that state again after each wake. In return, Run signals done_ after each
 * event, which Force waits for.
 */
#include "host/services/AdEventThread.h"

#include <algorithm>

namespace grove {
namespace {
std::chrono::steady_clock::duration Seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::max(0.0, s)));
}
}  // namespace

AdEventThread::AdEventThread(double delaySeconds) : delay_(Seconds(delaySeconds)), thread_([this] { Run(); }) {}

AdEventThread::~AdEventThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
        forced_ = 0;
    }
    wake_.notify_all();
    done_.notify_all();
    thread_.join();
}

void AdEventThread::Post(std::function<void()> event, double extraSeconds) {
    {
        std::lock_guard lock(mutex_);
        Entry entry{Clock::now() + delay_ + Seconds(extraSeconds), next_sequence_++, std::move(event)};
        // Sorted by due time, then by sequence: with the same delay, an event posted with 2 extra
        // seconds lets one posted just after it with none go ahead.
        auto at = std::upper_bound(queue_.begin(), queue_.end(), entry, [](const Entry& a, const Entry& b) {
            return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
        });
        queue_.insert(at, std::move(entry));
    }
    wake_.notify_all();
}

void AdEventThread::SetDelay(double seconds) {
    std::lock_guard lock(mutex_);
    delay_ = Seconds(seconds);
}

void AdEventThread::Hold(bool held) {
    {
        std::lock_guard lock(mutex_);
        held_ = held;
    }
    wake_.notify_all();
}

bool AdEventThread::DeliverNext() { return Force(1) == 1; }

std::size_t AdEventThread::DeliverAll() { return Force(SIZE_MAX); }

// Must be called from a thread other than this one: an event calling it would wait for its own
// end.
std::size_t AdEventThread::Force(std::size_t count) {
    std::unique_lock lock(mutex_);
    // Capped at what is queued now, so DeliverAll ends even if events keep posting new ones.
    const std::size_t n = std::min(count, queue_.size());
    forced_ = n;
    wake_.notify_all();
    // Done once the forced ones have gone and the last of them has finished running.
    done_.wait(lock, [&] { return stop_ || (forced_ == 0 && !delivering_); });
    return n;
}

std::size_t AdEventThread::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void AdEventThread::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // A forced event passes both the hold and its due time.
        const bool due = !queue_.empty() && (forced_ > 0 || (!held_ && queue_.front().due <= Clock::now()));
        if (due) {
            Entry entry = std::move(queue_.front());
            queue_.pop_front();
            if (forced_ > 0) --forced_;
            delivering_ = true;
            // Unlocked while the event runs, so that it can call Post itself; delivering_ tells
            // Force that it is still running.
            lock.unlock();
            entry.event();
            lock.lock();
            delivering_ = false;
            done_.notify_all();
            continue;
        }
        if (queue_.empty() || held_)
            wake_.wait(lock);
        else
            wake_.wait_until(lock, queue_.front().due);
    }
}

}  // namespace grove
