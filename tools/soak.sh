#!/usr/bin/env bash
# Runs the soak driver: a new game played through its screens in the game's test mode, then the
# vacation for YEARS game years (default 2) from SEED (default 1), with the figures and checks of
# every year. The run-time tree is build/test/soak_tree (replaced at each run). Needs a configured
# build/test; about 0.5 GB of disk a year.
set -euo pipefail
cd "$(dirname "$0")/.."
years="${1:-2}"
seed="${2:-1}"
cmake --build build/test -j3 --target soak >/dev/null
cd build/test
exec /usr/bin/time -v ./tools/soak "$years" "$seed" soak_tree
