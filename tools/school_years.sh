#!/usr/bin/env bash
# Runs the vacation scenario over three whole school years (turns, the New Year relay as far as
# it is in the game, three school-year changes, a save and a load each April, the limits of every
# record after each year) and prints its time. ./test.sh runs the same scenario over one year.
# Needs a built build/test (./test.sh or cmake --build build/test) and about 4 GB of free disk.
set -euo pipefail
cd "$(dirname "$0")/.."
years="${1:-3}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy PYD_SCHOOL_YEARS="$years"
start=$(date +%s)
(cd build/test && ./scenario_tests --gtest_filter='SchoolYears.*')
echo "school years: $years in $(( $(date +%s) - start )) s"
