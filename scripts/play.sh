#!/usr/bin/env bash
# Starts the game from the release build: a window when a display is present, otherwise the
# headless demo. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=./build/release/zentrak
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
exec "$bin" --headless --trace - "$@"
