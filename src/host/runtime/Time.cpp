/*
 * Measures real seconds from a fixed start point and zeroes the frame-driven counters.
 */
#include "host/runtime/Time.h"

#include <chrono>

namespace grove {
namespace {
const auto start = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup() {
    if (realtime_clock_) return realtime_clock_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Leaves realtime_clock_ and start alone, so real time runs on across a reset.
void Time::Reset() {
    delta_ = 0;
    time_ = 0;
    frame_ = 0;
    physics_steps_ = 0;
}

}  // namespace grove
