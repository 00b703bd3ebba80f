#!/usr/bin/env bash
# Home, a run start and every dialog in English, Japanese, Chinese and Thai, drawn headless into
# docs/screenshots/dialogs/<language>/: scripts/take-dialog-screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
shots=docs/screenshots/dialogs
for lang in English Japanese ChineseSimplified Thai; do
  mkdir -p "$shots/$lang"
  script=$(mktemp)
  sed "s|\$OUT|$shots/$lang|" "$shots/shots.txt" > "$script"
  "$build/zentrak" --headless --memory --now "2026-01-15 12:00:00" --seed 5 --language "$lang" \
    --frames 1 --script "$script" --trace /dev/null
  rm -f "$script"
done
