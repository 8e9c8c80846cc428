#!/usr/bin/env bash
# Builds Grove with warnings as errors and runs every test. Usage: scripts/test.sh [ctest args...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DGROVE_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen
ctest --test-dir build --output-on-failure -j"$jobs" "$@"
