// Uniform random numbers for game decisions (which clip of a list plays, ...). One generator for
// the process: the game gets a fresh sequence each run, and tests seed it for a known one.
#pragma once

#include <cstdint>

namespace grove {

class Random {
public:
    // A whole number from min up to maxExclusive - 1, each equally likely; min when the range is
    // empty (maxExclusive <= min).
    static int Range(int min, int maxExclusive);
    // A float from min up to (not including) max.
    static float Range(float min, float max);
    // A float from 0 up to (not including) 1.
    static float value();
    // Restarts the sequence; the same seed gives the same numbers on every build.
    static void InitState(std::uint64_t seed);
};

}  // namespace grove
