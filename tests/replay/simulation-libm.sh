#!/usr/bin/env bash
# The simulation's libraries call none of the C library's transcendental functions (they differ
# in the last bit between glibc and emscripten's libc; a replay must re-play bit for bit on both):
# StableMath has them all. Allowed: the autopilot and the human-like player (they make input,
# which a replay records), the particle burst (it is only drawn) and Box2D's rope (not used).
# Usage: simulation-libm.sh NM LIBRARY...
set -euo pipefail
nm=$1
shift
bad=$("$nm" -A -u "$@" 2>/dev/null |
  grep -E ' U (sin|cos|tan|asin|acos|atan|atan2|exp|exp2|expm1|log|log2|log10|pow|sinh|cosh|tanh|hypot|cbrt)f?(@.*)?$' |
  grep -vE '(Autopilot|AutopilotMap|HumanPlayer|ParticleSystem|b2_rope)\.cpp\.o' || true)
if [ -n "$bad" ]; then
  echo "the simulation calls the C library's transcendental functions:"
  echo "$bad"
  exit 1
fi
echo "no transcendental function of the C library in: $*" | sed "s|$PWD/||g"
