#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer with the address and undefined-behaviour
# sanitizers, in build/fuzz) and runs each on its committed seed corpus for the given seconds
# (default 600). New inputs that add coverage go to build/fuzz/corpus/<target>; an input that
# crashes a target is kept as fuzz/crashes/<target>-crash-<hash>: fix the reader, then move the
# input into fuzz/corpus/<target>/ as a regression case.
#
#   tools/fuzz.sh [seconds]          every target, PYD_FUZZ_PARALLEL (default 2) at a time
#   tools/fuzz.sh --seeds            rewrites the seed corpora from the game's own files
#   PYD_FUZZ_TARGETS="pmx vmd" ...   only these targets
#   PYD_FUZZ_BUILT=build/asan ...    the targets already built there (the test run's clang
#                                    sanitizer build) instead of building build/fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
seconds="${1:-600}"
parallel="${PYD_FUZZ_PARALLEL:-2}"

if [ -n "${PYD_FUZZ_BUILT:-}" ]; then
  bin="$root/$PYD_FUZZ_BUILT/fuzz"
else
  command -v clang++ >/dev/null || bash tools/setup_deps.sh
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -DPYD_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  cmake --build build/fuzz -j"${PYD_FUZZ_BUILD_JOBS:-4}" >/dev/null
  bin="$root/build/fuzz/fuzz"
fi

targets=()
for src in fuzz/*_fuzz.cpp; do
  t="$(basename "$src" _fuzz.cpp)"
  if [ -n "${PYD_FUZZ_TARGETS:-}" ] && [[ " $PYD_FUZZ_TARGETS " != *" $t "* ]]; then continue; fi
  targets+=("$t")
done

if [ "$seconds" = "--seeds" ]; then
  for t in "${targets[@]}"; do
    rm -rf "fuzz/corpus/$t"
    PYD_FUZZ_MAKE_SEEDS="$root/fuzz/corpus/$t" "$bin/${t}_fuzz"
    echo "$t: $(ls "fuzz/corpus/$t" | wc -l) seeds, $(du -sh "fuzz/corpus/$t" | cut -f1)"
  done
  exit 0
fi

mkdir -p fuzz/crashes build/fuzz/logs
run_one() {
  local t="$1"
  mkdir -p "$root/build/fuzz/corpus/$t"
  # rss_limit: the save target maps the 850 MB of a save (untouched pages cost nothing).
  # Leaks are not looked for: the game's 850 MB of tables are linked in, and the leak checker
  # would scan them after every input (the readers' memory is all held by containers).
  if ASAN_OPTIONS=detect_leaks=0 "$bin/${t}_fuzz" -detect_leaks=0 -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=4096 \
      -artifact_prefix="$root/fuzz/crashes/$t-" "$root/build/fuzz/corpus/$t" "$root/fuzz/corpus/$t" \
      >"build/fuzz/logs/$t.log" 2>&1; then
    echo "$t: ok  $(grep -aE '^stat::number_of_executed_units|^stat::average_exec_per_sec' "build/fuzz/logs/$t.log" |
      sed 's/stat:://' | tr '\n' ' ') $(grep -aoE 'cov: [0-9]+ ft: [0-9]+' "build/fuzz/logs/$t.log" | tail -1)"
  else
    echo "$t: FAILED (build/fuzz/logs/$t.log)"
    grep -aE 'ERROR|SUMMARY|runtime error' "build/fuzz/logs/$t.log" | head -5
    return 1
  fi
}

status=0
running=0
pids=()
names=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  names+=("$t")
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
    running=$((running - 1))
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
