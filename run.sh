#!/usr/bin/env bash
# Installs what is missing, builds the game, lays out its run-time tree in build/game/ and starts it there.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup_deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPYD_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target pebbleyarddash2
mkdir -p build/game
# Copy the shipped tree without overwriting anything the player already has (settings, saves, logs).
cp -r -n assets/. build/game/
cp build/release/pebbleyarddash2 build/game/
cd build/game
exec ./pebbleyarddash2 "$@"
