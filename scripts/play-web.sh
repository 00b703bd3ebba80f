#!/usr/bin/env bash
# Builds the web game and serves it for a browser as a static host would: each file precompressed
# (brotli or gzip, as the browser takes), the game as application/wasm, with cache headers
# (scripts/serve-web.py).
# Usage: scripts/play-web.sh [--lan] [--port N]
#   default  http://127.0.0.1:8080/ (this machine only)
#   --lan    every network of this machine, so a phone on the same Wi-Fi can open it
set -euo pipefail
cd "$(dirname "$0")/.."
bind=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --lan) bind=0.0.0.0 ;;
    --port) port=$2; shift ;;
    *) echo "usage: $0 [--lan] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

./scripts/install-deps.sh --web
./scripts/build-web-libs.sh
cmake --preset web >/dev/null && cmake --build --preset web || exit 1

echo "Zentrak: http://127.0.0.1:$port/"
if [ "$bind" = 0.0.0.0 ]; then
  for address in $(hostname -I); do
    case "$address" in *:*) continue ;; esac  # IPv4 is what a phone types
    echo "on the local network: http://$address:$port/"
  done
  echo "(over plain http on the network the browser keeps no offline copy; play and saving work)"
fi
exec python3 scripts/serve-web.py build/web/site --bind "$bind" --port "$port"
