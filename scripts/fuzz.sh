#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (build-fuzz/) and runs each for a while over its
# committed seed corpus. Usage: scripts/fuzz.sh [seconds per target, default 15] [target names...]
# New inputs that reach new code go to build-fuzz/corpus/<target>/ (copy the useful ones to
# fuzz/corpus/<target>/ by hand); a failing input is kept as build-fuzz/crashes/<target>-crash-*
# and can be replayed with build-fuzz/fuzz/fuzz_<target> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
shift || true
jobs=$(nproc 2>/dev/null || echo 2)

mkdir -p build-fuzz
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DGROVE_FUZZ=ON -DGROVE_TESTS=OFF -DGROVE_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > build-fuzz/configure.log 2>&1 || { cat build-fuzz/configure.log; exit 1; }
cmake --build build-fuzz -j"$jobs" --target grove_fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/fuzz_*.cpp; do
    name=$(basename "$src" .cpp)
    targets+=("${name#fuzz_}")
  done
fi

mkdir -p build-fuzz/crashes
failed=()
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  args=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$t-")
  [ -f "fuzz/$t.dict" ] && args+=(-dict="fuzz/$t.dict")
  echo "fuzz: $t for ${seconds} s"
  if ! "build-fuzz/fuzz/fuzz_$t" "${args[@]}" "build-fuzz/corpus/$t" "fuzz/corpus/$t" > "build-fuzz/$t.log" 2>&1; then
    tail -n 60 "build-fuzz/$t.log"
    failed+=("$t")
  else
    grep -E '^stat::number_of_executed_units|^Done' "build-fuzz/$t.log" | tail -n 1
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: FAILED: ${failed[*]} (inputs in build-fuzz/crashes/)"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran clean"
