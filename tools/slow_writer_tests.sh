#!/usr/bin/env bash
# Runs the tests with the background writer held between waits (PYD_SLOW_WRITER=1,
# tests/support/slow_writer.cpp): it writes only what a wait asks for, as the busiest machine
# could have it. A test, or the game, that looks at the disk without waiting for the writer then
# fails every time, where a busy machine fails it now and then. Not part of ./test.sh.
#   tools/slow_writer_tests.sh [CTEST ARGUMENTS...]   e.g. -R 'KoukouMeet' or -L scenario
# Needs a configured build/test, whose test programs it builds first.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = -h ] || [ "${1:-}" = --help ]; then sed -n '2,7p' "$0"; exit 0; fi
cmake --build build/test -j"$(nproc)" --target unit_tests scenario_tests screen_tests >/dev/null
export PYD_SLOW_WRITER=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd build/test
ctest --output-on-failure -j"$(nproc)" --timeout 900 -L 'unit|scenario|screen' "$@"
