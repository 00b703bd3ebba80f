#!/usr/bin/env bash
# Builds zentrak-server and the web game and serves both from one program: the game's files and
# the online leaderboard's API on the same address, the board in an SQLite file.
# Usage: scripts/serve-online.sh [--lan] [--port N] [--db sqlite:PATH | --db postgresql://...]
#   default  http://127.0.0.1:8080/ (this machine only), the board in build/release/board.db
#   --lan    every network of this machine, so a phone on the same Wi-Fi can open it
set -euo pipefail
cd "$(dirname "$0")/.."
bind=127.0.0.1
port=8080
db=sqlite:build/release/board.db
while [ $# -gt 0 ]; do
  case "$1" in
    --lan) bind=0.0.0.0 ;;
    --port) port=$2; shift ;;
    --db) db=$2; shift ;;
    *) echo "usage: $0 [--lan] [--port N] [--db URL]" >&2; exit 2 ;;
  esac
  shift
done

./scripts/install-deps.sh && ./scripts/install-deps.sh --web
./scripts/build-web-libs.sh
cmake --preset release >/dev/null && cmake --build --preset release --target zentrak-server || exit 1
cmake --preset web >/dev/null && cmake --build --preset web || exit 1

echo "Zentrak with its online leaderboard: http://127.0.0.1:$port/"
if [ "$bind" = 0.0.0.0 ]; then
  for address in $(hostname -I); do
    case "$address" in *:*) continue ;; esac  # IPv4 is what a phone types
    echo "on the local network: http://$address:$port/"
  done
fi
exec build/release/zentrak-server --listen "$bind:$port" --db "$db" --web build/web/site
