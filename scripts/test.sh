#!/usr/bin/env bash
# Builds Grove with warnings as errors and runs every test, then the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) followed by the 20-round soak of
# every level in that build, then each fuzz target for a short while (build-fuzz/).
# Usage: scripts/test.sh [ctest args...]
# GROVE_TEST_STAGES picks stages (default "normal asan fuzz"); GROVE_FUZZ_SECONDS is each fuzz
# target's time (default 12).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
stages=${GROVE_TEST_STAGES:-normal asan fuzz}
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen

stage() { [[ " $stages " == *" $1 "* ]]; }
started=$SECONDS
lap() { echo "test.sh: $1 done after $((SECONDS - started)) s"; }

if stage normal; then
  cmake -S . -B build -DGROVE_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j"$jobs"
  ctest --test-dir build --output-on-failure -j"$jobs" "$@"
  lap "normal build and tests"
fi

if stage asan; then
  # Benchmarks are left out: timings under the sanitizers mean nothing.
  cmake -S . -B build-asan -DGROVE_WERROR=ON -DGROVE_SANITIZE=ON -DGROVE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build-asan -j"$jobs"
  sanitizers=(env "ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1}"
              "UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}")
  "${sanitizers[@]}" ctest --test-dir build-asan --output-on-failure -j"$jobs" "$@"
  lap "sanitizer build and tests"
  # The soak: every level of the main scene by its solution, 20 rounds in one run, with leak
  # detection on; it fails by itself on an error or on memory that grows (tools/README.md).
  "${sanitizers[@]}" build-asan/tools/soak/grove_soak --rounds 20
  lap "sanitizer soak"
fi

if stage fuzz; then
  bash scripts/fuzz.sh "${GROVE_FUZZ_SECONDS:-12}"
  lap "fuzzing"
fi
