#!/usr/bin/env bash
# Starts the game from the release build: a window when a display is present; otherwise the
# headless demo, which plays a few runs and writes screenshots (default folder: build/demo,
# or $ZENTRAK_DEMO_DIR). Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=./build/release/zentrak
# No sound card: SDL's silent audio driver stands in.
[ -e /dev/snd ] || export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
dir="${ZENTRAK_DEMO_DIR:-build/demo}"
mkdir -p "$dir"
exec "$bin" --demo "$dir" "$@"
