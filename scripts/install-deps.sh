#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its tools need.
# Usage: scripts/install-deps.sh [--arm64 | --fuzz | --web]
#   --arm64 adds the cross tools and arm64 libraries; --fuzz adds clang with libFuzzer and the
#   sanitizer runtimes (the fuzz preset); --web adds emscripten, headless chromium, brotli (the
#   site is kept precompressed) and Debian's source packages (for scripts/build-web-libs.sh).
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libpng-dev libunibreak-dev libthai-dev
  libpugixml-dev libsqlite3-dev libglm-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comfortaa fonts-dejavu-core fonts-wqy-microhei fonts-thai-tlwg fonts-font-awesome
  xvfb xdotool
  # the online leaderboard's server (HTTP, JSON, the secret's hash, PostgreSQL and its test server)
  libcpp-httplib-dev nlohmann-json3-dev libssl-dev zlib1g-dev libbrotli-dev libpq-dev postgresql
  # the clang build and the format check, the Debian package's library dependencies (dpkg-shlibdeps), and the
  # checks of the installed desktop entry and AppStream metainfo
  clang clang-format dpkg-dev appstream desktop-file-utils
  # whole-process timing of the start-up against the bare SDL program (README's figures)
  hyperfine
)

# Cross tools and arm64 libraries (for the phone-CPU test run).
ARM64_PACKAGES=(
  crossbuild-essential-arm64 qemu-user
  libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libpng-dev:arm64
  libpugixml-dev:arm64 libsqlite3-dev:arm64 libfontconfig-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 libthai-dev:arm64
  # (and libunibreak1:arm64, unpacked into the build tree below)
)
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev llvm-14)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=("${FUZZ_PACKAGES[@]}")
fi
if [ "${1:-}" = "--arm64" ]; then
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $SUDO dpkg --add-architecture arm64
    $SUDO apt-get update -qq
  fi
  PACKAGES+=("${ARM64_PACKAGES[@]}")
fi

# Box2D (always) and the web build's libraries are compiled from Debian's source packages, so apt
# needs a deb-src twin of each Debian source (same URIs, suites and components).
src_list=/etc/apt/sources.list.d/zentrak-deb-src.sources
if [ ! -f "$src_list" ]; then
  for f in /etc/apt/sources.list.d/*.sources; do
    # Debian's own sources only (signed with its archive key): others may have no source packages.
    grep -qx 'Types: deb' "$f" && grep -q 'debian-archive-keyring' "$f" || continue
    sed 's/^Types: deb$/Types: deb-src/' "$f"
    echo
  done | $SUDO tee "$src_list" >/dev/null
  if [ -f /etc/apt/sources.list ]; then
    { grep '^deb .*debian' /etc/apt/sources.list || true; } | sed 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/zentrak-deb-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
fi

# node and npm may come from elsewhere.
WEB_PACKAGES=(emscripten chromium dpkg-dev tcl brotli)
if [ "${1:-}" = "--web" ]; then
  command -v node >/dev/null || WEB_PACKAGES+=(nodejs)
  command -v npm >/dev/null || WEB_PACKAGES+=(npm)
  PACKAGES+=("${WEB_PACKAGES[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Box2D's source, unpacked (with Debian's patches) where CMakeLists.txt builds it with the game's
# flags. The newest version first; a mirror may lack it (a security update), so then the others.
deps="$(cd "$(dirname "$0")/.." && pwd)/build/deps"
if ! ls -d "$deps"/box2d-*/include/box2d >/dev/null 2>&1; then
  mkdir -p "$deps"
  (
    cd "$deps"
    for want in box2d $(apt-cache showsrc box2d 2>/dev/null | sed -n 's/^Version: /box2d=/p'); do
      apt-get source -qq "$want" >/dev/null 2>&1 && break
    done
  )
  ls -d "$deps"/box2d-*/include/box2d >/dev/null 2>&1 || { echo "install-deps: cannot fetch Box2D's source" >&2; exit 1; }
fi

# Debian's libunibreak is not multi-arch: its arm64 package would replace the native one. Its
# library is unpacked into build/deps/arm64 instead, which the arm64 build's run path names
# (cmake/aarch64-linux-gnu.cmake).
if [ "${1:-}" = "--arm64" ] && [ ! -e "$deps/arm64/usr/lib/libunibreak.so.1" ]; then
  (cd "$deps" && apt-get download -qq libunibreak1:arm64 2>/dev/null) &&
    dpkg-deb -x "$deps"/libunibreak1_*_arm64.deb "$deps/arm64" && rm -f "$deps"/libunibreak1_*_arm64.deb ||
    { echo "install-deps: cannot fetch libunibreak1:arm64" >&2; exit 1; }
fi
