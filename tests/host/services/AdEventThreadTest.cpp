// The advert networks' event thread: events run there and not on the poster's thread, in the
// order they fall due; a held thread runs nothing by itself and hands out events on request.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "host/services/AdEventThread.h"
#include "host/services/EventGate.h"

namespace grove {
namespace {

// What ran, and on which thread; written by the event thread, read by the test.
struct Trace {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> names;
    std::vector<std::thread::id> threads;

    std::function<void()> Event(std::string name) {
        return [this, name] {
            std::lock_guard lock(mutex);
            names.push_back(name);
            threads.push_back(std::this_thread::get_id());
            changed.notify_all();
        };
    }
    bool WaitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return names.size() >= count; });
    }
    std::vector<std::string> Names() {
        std::lock_guard lock(mutex);
        return names;
    }
};

TEST(AdEventThreadTest, RunsEventsOnItsOwnThreadInTheOrderTheyFallDue) {
    Trace trace;
    AdEventThread events(0.0);
    events.Post(trace.Event("slow"), 60);
    events.Post(trace.Event("a"));
    events.Post(trace.Event("b"));
    ASSERT_TRUE(trace.WaitFor(2));
    EXPECT_EQ(trace.Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(events.Pending(), 1u) << "the slow one is not due yet";
    EXPECT_EQ(events.DeliverAll(), 1u);
    EXPECT_EQ(trace.Names(), (std::vector<std::string>{"a", "b", "slow"}));
    for (auto id : trace.threads) {
        EXPECT_EQ(id, events.id());
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST(AdEventThreadTest, HeldThreadHandsOutEventsOneAtATime) {
    Trace trace;
    AdEventThread events(0.0);
    events.Hold(true);
    events.Post(trace.Event("later"), 0.001);
    events.Post(trace.Event("first"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(trace.Names().empty()) << "held: nothing runs by itself";
    EXPECT_TRUE(events.DeliverNext());
    EXPECT_EQ(trace.Names(), (std::vector<std::string>{"first"})) << "DeliverNext returns after the event ran";
    EXPECT_TRUE(events.DeliverNext());
    EXPECT_FALSE(events.DeliverNext());
    EXPECT_EQ(trace.Names(), (std::vector<std::string>{"first", "later"}));
}

TEST(AdEventThreadTest, PendingEventsDieWithTheThread) {
    Trace trace;
    {
        AdEventThread events(0.0);
        events.Hold(true);
        events.Post(trace.Event("dropped"));
    }
    EXPECT_TRUE(trace.Names().empty());
}

TEST(AdEventThreadTest, ClosedGateStopsHandlersFromAnotherThread) {
    Trace trace;
    AdEventThread events(0.0);
    events.Hold(true);
    auto gate = std::make_unique<EventGate>();
    auto handler = gate->Wrap<int>([&trace](int n) { trace.Event("got " + std::to_string(n))(); });
    events.Post([handler] { handler(1); });
    events.DeliverAll();
    gate.reset();  // the object that gave the handler away is gone
    events.Post([handler] { handler(2); });
    events.DeliverAll();
    EXPECT_EQ(trace.Names(), (std::vector<std::string>{"got 1"}));
}

}  // namespace
}  // namespace grove
