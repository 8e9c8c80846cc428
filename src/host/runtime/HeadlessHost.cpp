/*
 * Repeats fixed-delta ticks until game time or a condition ends the run.
 */
#include "host/runtime/HeadlessHost.h"

#include <cmath>

#include "host/runtime/Time.h"

namespace grove {

void HeadlessHost::RunFor(double seconds) {
    // The slack stops rounding in the summed deltas from costing an extra frame.
    double end = Time::time() + seconds - 1e-7;
    while (Time::time() < end) Tick(delta_);
}

bool HeadlessHost::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    double end = Time::time() + maxSeconds;
    while (!done()) {
        if (Time::time() >= end) return false;
        Tick(delta_);
    }
    return true;
}

}  // namespace grove
