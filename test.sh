#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless; then the unit and scenario
# tests again under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup_deps.sh
jobs="$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
werror=OFF
if [ -n "${CI:-}" ]; then werror=ON; fi
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPYD_WERROR=$werror >/dev/null
cmake --build build/test -j"$jobs"
(cd build/test && ctest --output-on-failure -j"$jobs" --timeout 900)
if [ "${PYD_SKIP_SANITIZE:-0}" != "1" ]; then
  cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DPYD_SANITIZE=ON -DPYD_BENCH=OFF -DPYD_WERROR=$werror >/dev/null
  cmake --build build/asan -j"$jobs"
  (cd build/asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$jobs" -L 'unit|scenario' --timeout 1800)
fi
# The fuzz targets, a short pass over their corpora (the long runs: tools/fuzz.sh 600).
if [ "${PYD_SKIP_FUZZ:-0}" != "1" ]; then
  PYD_FUZZ_PARALLEL=2 PYD_FUZZ_BUILD_JOBS="$jobs" bash tools/fuzz.sh 15
fi
