#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its tools need.
# Usage: scripts/install-deps.sh [--arm64]   (--arm64 adds the cross tools and arm64 libraries)
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libbox2d-dev libpugixml-dev libsqlite3-dev libglm-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comfortaa fonts-dejavu-core fonts-wqy-microhei fonts-thai-tlwg fonts-font-awesome
  xvfb xdotool imagemagick
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
