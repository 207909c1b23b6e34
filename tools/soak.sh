#!/usr/bin/env bash
# Runs the soak driver: a new game played through its screens in the game's test mode, then the
# vacation for YEARS game years (default 2) from SEED (default 1), with the figures and checks of
# every year. --chronicles keeps every runner's chronicle (選手年表 for all), not only the player's.
#   tools/soak.sh YEARS [SEED] [--chronicles]
# The run-time tree is build/test/soak_tree (replaced at each run). Needs a configured build/test
# and about 5 GB of disk for the first year (every race's previous-race file), then some 35 MB a
# year (much more with --chronicles).
set -euo pipefail
cd "$(dirname "$0")/.."
years="${1:-2}"
seed="${2:-1}"
shift $(( $# < 2 ? $# : 2 ))
cmake --build build/test -j3 --target soak >/dev/null
cd build/test
exec /usr/bin/time -v ./tools/soak "$years" "$seed" soak_tree "$@"
