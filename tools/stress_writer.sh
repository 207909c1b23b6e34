#!/usr/bin/env bash
# Runs the background writer's tests over and over in several processes side by side, as a busy
# machine runs them: a test that fails, or a process that has not ended in time (a hang), fails the
# run, naming the process, its log and the test it was in.
#   tools/stress_writer.sh [PROCESSES] [REPEATS] [--cores LIST] [--limit SECONDS] [--disk]
# Defaults: 6 processes, 300 repetitions each, the cores the script itself may use (or LIST, as
# taskset takes it: "0-3", "0,1"), and 3 hours for each process. The tests' files go to a folder
# in memory (/dev/shm), so that the repetitions take minutes rather than hours of flushes; --disk
# puts them on the disk, under build/stress_writer/, as ./test.sh has them. Needs a configured
# build/test, whose unit tests it builds first.
#   PYD_STRESS_FILTER  the tests to run (default 'FileWriter.*')
#   PYD_STRESS_BINARY  the test program to run instead (an older build, to compare)
set -euo pipefail
cd "$(dirname "$0")/.."
processes=6
repeats=300
cores=""
limit=10800
disk=0
positional=()
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores="$2"; shift 2 ;;
    --limit) limit="$2"; shift 2 ;;
    --disk) disk=1; shift ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) positional+=("$1"); shift ;;
  esac
done
[ ${#positional[@]} -ge 1 ] && processes="${positional[0]}"
[ ${#positional[@]} -ge 2 ] && repeats="${positional[1]}"
filter="${PYD_STRESS_FILTER:-FileWriter.*}"

binary="${PYD_STRESS_BINARY:-}"
if [ -z "$binary" ]; then
  cmake --build build/test -j"$(nproc)" --target unit_tests >/dev/null
  binary=build/test/unit_tests
fi
work="$PWD/build/stress_writer"
rm -rf "$work"
mkdir -p "$work"
# A copy of the binary: a rebuild meanwhile does not change what runs.
cp "$binary" "$work/unit_tests"
files="$work"
if [ "$disk" = 0 ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  files="$(mktemp -d /dev/shm/pyd_stress.XXXXXX)"
  trap 'rm -rf "$files"' EXIT
fi
pin=()
if [ -n "$cores" ]; then pin=(taskset -c "$cores"); fi

echo "stress_writer: $processes processes x $repeats repetitions of '$filter'" \
  "on cores $(if [ -n "$cores" ]; then echo "$cores"; else taskset -pc $$ | sed 's/.*: //'; fi)," \
  "at most ${limit} s each, files in $files"
start=$(date +%s)
pids=()
for i in $(seq 1 "$processes"); do
  mkdir -p "$work/p$i" "$files/p$i/tmp"
  (
    cd "$files/p$i"
    rc=0
    TMPDIR="$files/p$i/tmp" timeout -k 10 "$limit" "${pin[@]}" "$work/unit_tests" --gtest_filter="$filter" \
      --gtest_repeat="$repeats" >"$work/p$i/log.txt" 2>&1 || rc=$?
    echo "$rc" >"$work/p$i/rc"
  ) &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || true; done
elapsed=$(( $(date +%s) - start ))

failed=0
for i in $(seq 1 "$processes"); do
  log="$work/p$i/log.txt"
  rc="$(cat "$work/p$i/rc" 2>/dev/null || echo missing)"
  done_reps=$(grep -c "^Repeating all tests" "$log" || true)
  [ "$repeats" -gt 1 ] || done_reps=1
  last="$(grep -o 'RUN      \] .*' "$log" | tail -1 | sed 's/RUN      \] //' || true)"
  if [ "$rc" = 124 ] || [ "$rc" = 137 ]; then
    echo "stress_writer: process $i did not end within ${limit} s (repetition $done_reps of $repeats," \
      "last test started: ${last:-unknown}); log: $log" >&2
    failed=1
  elif [ "$rc" != 0 ]; then
    echo "stress_writer: process $i failed (status $rc, repetition $done_reps of $repeats," \
      "last test started: ${last:-unknown}); log: $log" >&2
    grep -E "^\[  FAILED  \] |: Failure$|did not return" "$log" | sort | uniq -c | head -20 >&2 || true
    failed=1
  fi
done
if [ "$failed" != 0 ]; then
  echo "stress_writer: FAILED after ${elapsed} s" >&2
  exit 1
fi
echo "stress_writer: all $processes processes passed $repeats repetitions in ${elapsed} s"
rm -rf "$work"
