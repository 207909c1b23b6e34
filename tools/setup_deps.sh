#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, only when one is missing.
set -euo pipefail
pkgs=(build-essential cmake pkg-config python3 googletest libgtest-dev libbenchmark-dev
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libepoxy-dev libglm-dev
      libgl1-mesa-dri libegl1 libegl-mesa0 fonts-ipafont-gothic xvfb xauth clang)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
