#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless and every benchmark once as a
# smoke test; then the unit and scenario tests again under the address and undefined-behaviour
# sanitizers.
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
# Every benchmark once, briefly, in one process: a benchmark that hangs, crashes or reports an
# error fails the run (its figures mean nothing here).
if [ -x build/test/game_bench ]; then
  PYD_BENCH_SMOKE=1 timeout 900 build/test/game_bench --benchmark_min_time=0.001 2>&1 | tee build/test/bench_smoke.txt
  if grep -q "ERROR OCCURRED" build/test/bench_smoke.txt; then
    echo "test.sh: a benchmark reported an error (build/test/bench_smoke.txt)" >&2
    exit 1
  fi
fi
if [ "${PYD_SKIP_SANITIZE:-0}" != "1" ]; then
  cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DPYD_SANITIZE=ON -DPYD_BENCH=OFF -DPYD_WERROR=$werror >/dev/null
  cmake --build build/asan -j"$jobs"
  (cd build/asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$jobs" -L 'unit|scenario' --timeout 1800)
  # The real game for three years of vacation under the sanitizers (tools/soak.sh runs the long
  # ones). Its run-time tree takes some 5 GB and goes at once.
  soak_rc=0
  (cd build/asan && ASAN_OPTIONS=detect_leaks=0 timeout 1200 ./tools/soak 3 1 soak_tree) || soak_rc=$?
  rm -rf build/asan/soak_tree
  if [ "$soak_rc" != 0 ]; then
    echo "test.sh: the soak failed (status $soak_rc)" >&2
    exit 1
  fi
fi
# The fuzz targets, a short pass over their corpora (the long runs: tools/fuzz.sh 600).
if [ "${PYD_SKIP_FUZZ:-0}" != "1" ]; then
  PYD_FUZZ_PARALLEL=2 PYD_FUZZ_BUILD_JOBS="$jobs" bash tools/fuzz.sh 15
fi
