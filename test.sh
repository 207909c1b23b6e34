#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless and every benchmark once as a
# smoke test; then the unit and scenario tests again under the address and undefined-behaviour
# sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
# The map of the code names only paths that exist, and the includes keep its layers
# (docs/ARCHITECTURE.md).
bash tools/check_doc_paths.sh
bash tools/check_layers.sh
bash tools/setup_deps.sh
jobs="$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
werror=OFF
if [ -n "${CI:-}" ]; then werror=ON; fi
# Optimised as the game is, without debug information (a third of the compile time of a test).
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" \
  -DPYD_WERROR=$werror >/dev/null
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
# One clang build with the address and undefined-behaviour sanitizers serves the tests, the soak
# and the fuzz targets (optimised a little: the sanitized tests run several times faster than at -O0).
san_built=0
if [ "${PYD_SKIP_SANITIZE:-0}" != "1" ]; then
  CC=clang CXX=clang++ cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only" \
    -DPYD_SANITIZE=ON -DPYD_BENCH=OFF -DPYD_WERROR=$werror >/dev/null
  cmake --build build/asan -j"$jobs"
  san_built=1
  # The real game for three years of vacation under the sanitizers (tools/soak.sh runs the long
  # ones). It waits on the disk most of the time, so it runs beside the sanitized tests; its
  # run-time tree takes some 5 GB and goes at once.
  soak_bg() {
    cd build/asan
    rm -rf soak_tree soak.rc
    local rc=0
    ASAN_OPTIONS=detect_leaks=0 timeout 1200 ./tools/soak 3 1 soak_tree >soak.log 2>&1 || rc=$?
    rm -rf soak_tree
    echo "$rc" >soak.rc
  }
  soak_bg &
  soak_pid=$!
  tests_rc=0
  (cd build/asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$jobs" -L 'unit|scenario' --timeout 1800) ||
    tests_rc=$?
  wait "$soak_pid" || true
  cat build/asan/soak.log
  soak_rc="$(cat build/asan/soak.rc 2>/dev/null || echo 1)"
  if [ "$tests_rc" != 0 ]; then
    echo "test.sh: the sanitized tests failed" >&2
    exit 1
  fi
  if [ "$soak_rc" != 0 ]; then
    echo "test.sh: the soak failed (status $soak_rc)" >&2
    exit 1
  fi
fi
# The fuzz targets, a short pass over their corpora (the long runs: tools/fuzz.sh 600).
if [ "${PYD_SKIP_FUZZ:-0}" != "1" ]; then
  if [ "$san_built" = 1 ]; then
    PYD_FUZZ_PARALLEL=2 PYD_FUZZ_BUILT=build/asan bash tools/fuzz.sh 15
  else
    PYD_FUZZ_PARALLEL=2 PYD_FUZZ_BUILD_JOBS="$jobs" bash tools/fuzz.sh 15
  fi
fi
