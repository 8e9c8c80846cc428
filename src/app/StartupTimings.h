// `--timings`: how long a start takes, phase by phase, and how much memory it has taken. Every
// stamp is measured on the monotonic clock from the entry into main(); the entry itself is printed
// as a monotonic time so that a program that launched grove can add what came before main (the
// loading of the libraries). Lines go to standard error as each phase ends:
//
//   grove: timings: main entered at 8123.456789012 s (CLOCK_MONOTONIC)
//   grove: timings: window 41.2 ms (at 41.3 ms)
//   grove: timings: first drawn frame at 151.0 ms, peak memory 97.1 MB
//   grove: timings: interactive at 1381.9 ms, 1.23 s of game time, peak memory 98.0 MB
//
// "Interactive" is the end of the first frame after the start-of-app transition has let go of
// the input. Only the first start of a run is measured.
#pragma once

#include <string_view>

namespace grove {

class Host;

class StartupTimings {
public:
    // At main's entry, before anything else.
    static void Begin();
    // Once the command line is read: print from here on (and the entry stamp at once).
    static void Print();
    // A phase that has just ended: its length since the previous stamp.
    static void Mark(std::string_view phase);
    // Adds a watcher to the host that stamps the end of its first frame (`drawn`: a frame that
    // was drawn and presented) and the first interactive frame.
    static void Watch(Host& host, bool drawn);

    // Peak resident memory of this process so far (VmHWM), in MB; 0 where it cannot be read.
    static double PeakMemoryMB();
};

}  // namespace grove
