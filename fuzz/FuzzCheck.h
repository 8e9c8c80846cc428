// What the fuzz targets share: a check that stops the run with the input's fault named (libFuzzer
// then keeps the input as a crash), and a quiet log so that millions of refusals stay off stderr.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "host/runtime/Log.h"

namespace grove::fuzz {

inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// GROVE_FUZZ_LOG=1 shows the log, to see why a seed is refused.
inline void QuietLog() { Log::SetQuiet(std::getenv("GROVE_FUZZ_LOG") == nullptr); }

}  // namespace grove::fuzz
