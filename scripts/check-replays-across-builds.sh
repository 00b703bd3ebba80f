#!/usr/bin/env bash
# Seeded runs recorded by the x86-64 release build re-play to the same outcome and hash on every
# other build there is: x86-64 debug and clang, arm64 (under qemu-user) and the web build's
# zentrak-replay.js (under node). Prints one line per build (build, runs, identical) and the
# closing "N passed, N failed" over every re-play. Builds not made are left out; the release one
# must be there. Usage: scripts/check-replays-across-builds.sh [RUNS] (default 50).
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -x build/release/zentrak ] || { echo "check-replays: build the release preset first" >&2; exit 2; }
build/release/zentrak --record-runs "$work/runs" --runs "$runs" >/dev/null || {
  echo "check-replays: recording failed" >&2; exit 1; }

builds=()
for preset in release debug clang; do
  [ -x "build/$preset/zentrak-replay" ] && builds+=("$preset|build/$preset/zentrak-replay")
done
[ -x build/arm64/zentrak-replay ] && command -v qemu-aarch64 >/dev/null &&
  builds+=("arm64|qemu-aarch64 -L /usr/aarch64-linux-gnu build/arm64/zentrak-replay --assets assets")
[ -f build/web/zentrak-replay.js ] && command -v node >/dev/null &&
  builds+=("web|node --no-experimental-fetch build/web/zentrak-replay.js")

passed=0 failed=0
printf '%-8s %5s %10s\n' build runs identical
for entry in "${builds[@]}"; do
  name=${entry%%|*} command=${entry#*|}
  # Four at a time: the emulated build takes a while per run.
  same=$(cut -d' ' -f1 "$work/runs/outcomes.txt" | xargs -P 4 -I{} sh -c \
    "$command \"$work/runs/{}\" --verify >/dev/null 2>\"$work/runs/{}.$name.err\" && echo ok" | grep -c ok)
  total=$(wc -l < "$work/runs/outcomes.txt")
  printf '%-8s %5d %10d\n' "$name" "$total" "$same"
  passed=$((passed + same)) failed=$((failed + total - same))
  for err in "$work"/runs/*."$name".err; do [ -s "$err" ] && sed "s/^/  $name: /" "$err"; done
done
echo "replays: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
