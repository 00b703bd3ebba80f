#!/usr/bin/env bash
# The installed game, as a user gets it: `cmake --install` into a fresh prefix, the prefix copied
# elsewhere (nothing may point back into it), then the game run headless from another working
# folder while the build and the source tree are hidden (a private mount namespace lays empty
# folders over them). Its home screen must show real texts, not "[key]", and every level piece
# must load. Exit 77 (skipped) where no mount namespace can be made.
# Usage: installed-game.sh BUILD_DIR SOURCE_DIR [EMULATOR]
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
emulator=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"${CMAKE:-cmake}" --install "$build" --prefix "$work/stage" >/dev/null
cp -a "$work/stage" "$work/game"
rm -rf "$work/stage"
game=$work/game

for f in bin/zentrak share/zentrak/languages/en/strings.xml share/applications/com.tamzori.zentrak.desktop \
         share/metainfo/com.tamzori.zentrak.metainfo.xml share/man/man6/zentrak.6.gz; do
  [ -e "$game/$f" ] || fail "not installed: $f"
done
for size in 48 64 128 256 512; do
  icon=$game/share/icons/hicolor/${size}x${size}/apps/com.tamzori.zentrak.png
  [ -e "$icon" ] || fail "not installed: icon $size"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
  [ "$w $h" = "$size $size" ] || fail "icon $size is $w x $h"
done
# The online board's client, a module the installed game opens from ../lib/zentrak when it has a
# server address (it asks the server nothing before the board is shown).
if [ -e "$build/libzentrak_http.so" ]; then
  [ -e "$game/lib/zentrak/libzentrak_http.so" ] || fail "not installed: lib/zentrak/libzentrak_http.so"
  opened=$(SDL_VIDEODRIVER=dummy $emulator "$game/bin/zentrak" --headless --memory --frames 2 \
           --server http://127.0.0.1:1 2>&1) || fail "the installed game with a server address: $opened"
  if grep -q "no online board" <<<"$opened"; then fail "the installed game cannot open its HTTP client: $opened"; fi
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$game/share/applications/com.tamzori.zentrak.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$game/share/metainfo/com.tamzori.zentrak.metainfo.xml" >/dev/null ||
    fail "$(appstreamcli validate --no-net "$game/share/metainfo/com.tamzori.zentrak.metainfo.xml")"
fi

# What the build's own game loads, for the installed one to match.
pieces=$(SDL_VIDEODRIVER=dummy $emulator "$build/zentrak" --headless --memory --frames 1 |
         sed -n 's/.*"log":"\(Total Level: [0-9]*\)".*/\1/p')
[ -n "$pieces" ] || fail "the build's game does not say how many pieces it loaded"
best=$(sed -n 's:.*<string name="best_score">\(.*\)</string>.*:\1:p' "$source/assets/languages/en/strings.xml")
mkdir "$work/elsewhere"
printf 'wait 1.5\nexpect-label HomePanel/bestscoreText "%s: 0"\nprint-label HomePanel/bestscoreText\n' "$best" \
  >"$work/home.txt"

run='mount -t tmpfs none "$1" && mount -t tmpfs none "$2" && cd "$3/elsewhere" &&
     unset ZENTRAK_ASSETS_DIR &&
     SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $4 "$3/game/bin/zentrak" --headless --memory \
       --language English --now "2026-01-15 12:00:00" --frames 120 --script "$3/home.txt"'
namespace=(unshare --mount)
[ "$(id -u)" -eq 0 ] || namespace+=(--map-root-user)
if ! "${namespace[@]}" true 2>/dev/null; then
  echo "no mount namespace here: cannot hide the build" >&2
  exit 77
fi
trace=$("${namespace[@]}" bash -c "$run" hide "$build" "$source" "$work" "$emulator") ||
  fail "the installed game failed: $trace"

grep -q "\"log\":\"$pieces\"" <<<"$trace" || fail "the build's game says $pieces, the installed one: $trace"
grep -q "label HomePanel/bestscoreText: $best: 0" <<<"$trace" || fail "no real home text: $trace"
! grep -q '\[[a-z_0-9]\+\]' <<<"$trace" || fail "a bracketed key: $trace"
echo "installed game ok: $pieces, home reads '$best: 0'"
