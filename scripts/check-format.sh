#!/usr/bin/env bash
# Every C++ file of ours is laid out as .clang-format says; prints what is not and fails.
# Mend with: scripts/check-format.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run --Werror)
[ "${1:-}" = --fix ] && mode=(-i)
find src tests bench fuzz server \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format "${mode[@]}"
