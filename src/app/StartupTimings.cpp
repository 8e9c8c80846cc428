/*
 * Prints start-up stamps to standard error, all measured against one file-wide state that Begin
 * resets and fills with the entry time. Print turns the output on; before that Mark and Watch
 * return at once, and they do so again when the first start has been reported. Watch hands the
 * host a system whose EndFrame stamps the first frame and later the interactive one, which closes
 * the report.
 */
#include "app/StartupTimings.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "flow/Transition.h"
#include "host/runtime/Host.h"
#include "host/runtime/HostSystem.h"
#include "host/runtime/Time.h"

namespace grove {
namespace {

using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC on Linux

struct State {
    bool print = false;
    bool done = false;  // the first start has been reported
    Clock::time_point entry;
    Clock::time_point last;
};
State state;

double MsSince(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Marks the end of the host's first frame, then watches for the start-of-app transition to let
// go of the input. A scene without a transition is interactive from its first frame.
class StartupWatch : public HostSystem {
public:
    StartupWatch(Host& host, bool drawn) : host_(host), drawn_(drawn) {}

    void EndFrame() override {
        if (state.done) return;
        const auto now = Clock::now();
        if (!first_frame_) {
            first_frame_ = true;
            StartupTimings::Mark("first frame");
            std::fprintf(stderr, "grove: timings: first %s frame at %.1f ms, peak memory %.1f MB\n",
                         drawn_ ? "drawn" : "headless", MsSince(state.entry, now), StartupTimings::PeakMemoryMB());
        }
        const auto* transition = host_.scene().FindComponent<Transition>(true);
        if (transition && transition->IsTransition()) seen_transition_ = true;
        // A transition that has not begun yet must not pass for a finished one, so it has to be
        // seen running first and then seen stopped.
        if (transition && (!seen_transition_ || transition->IsTransition())) return;
        std::fprintf(stderr, "grove: timings: interactive at %.1f ms, %.2f s of game time, peak memory %.1f MB\n",
                     MsSince(state.entry, now), Time::time(), StartupTimings::PeakMemoryMB());
        // Silences Mark, Watch and any other watcher, so a host started later in the run prints
        // nothing.
        state.done = true;
    }

private:
    Host& host_;
    bool drawn_;
    bool first_frame_ = false;
    bool seen_transition_ = false;
};

}  // namespace

void StartupTimings::Begin() {
    state = State{};
    state.entry = state.last = Clock::now();
}

void StartupTimings::Print() {
    state.print = true;
    const double entry = std::chrono::duration<double>(state.entry.time_since_epoch()).count();
    std::fprintf(stderr, "grove: timings: main entered at %.9f s (CLOCK_MONOTONIC)\n", entry);
}

void StartupTimings::Mark(std::string_view phase) {
    if (!state.print || state.done) return;
    const auto now = Clock::now();
    // A string_view need not end in a null, so its length goes along as the precision. With the
    // last stamp at 41 ms and now at 50 ms this prints 9.0 ms (at 50.0 ms).
    std::fprintf(stderr, "grove: timings: %.*s %.1f ms (at %.1f ms)\n", int(phase.size()), phase.data(),
                 MsSince(state.last, now), MsSince(state.entry, now));
    state.last = now;
}

void StartupTimings::Watch(Host& host, bool drawn) {
    if (!state.print || state.done) return;
    host.AddSystem(std::make_unique<StartupWatch>(host, drawn));
}

double StartupTimings::PeakMemoryMB() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(f);
    // The kernel gives the figure in kB: 99430 becomes 97.1.
    return kb / 1024;
}

}  // namespace grove
