#!/usr/bin/env bash
# Builds the libraries of the web build from Debian's source packages with emscripten, static,
# into build/web-libs/prefix (the web preset looks there). Sources come from `apt-get source`
# (scripts/install-deps.sh --web adds the deb-src entries; the line breakers come from trixie,
# below). A library already in the prefix is skipped, so a second run only checks; delete
# build/web-libs to start over.
# Usage: scripts/build-web-libs.sh [-jN]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD/build/web-libs
PREFIX=$ROOT/prefix
JOBS=${1:--j2}
mkdir -p "$ROOT/src" "$ROOT/build" "$PREFIX"

# Debian's emscripten needs its acorn module from Debian's node path. Its system libraries come
# prebuilt in a frozen cache, which is all we use (no ports: they download).
export NODE_PATH=/usr/share/nodejs
export EMCC_SKIP_SANITY_CHECK=1
FLAGS="-Os"

# SDL's configure runs some three hundred checks, and each linked check is a whole emscripten link
# (seconds each). Compiled-only checks answer the same in a fraction of the time, but cannot see
# missing libraries: the two answers that differ are given.
SDL_QUICK_CHECKS="-DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DHAVE_LIBICONV=0 -DHAVE_NO_UNDEFINED=0"

# The libraries, each one line: Debian source package, CMake options. Remove a line to drop one.
CMAKE_LIBS=(
  "libsdl2|-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF $SDL_QUICK_CHECKS"
  "freetype|-DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
  "harfbuzz|-DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON"
  "libpng1.6|-DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON"
  "libsdl2-ttf|-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF"
  "box2d|-DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF"
  "pugixml|-DPUGIXML_BUILD_TESTS=OFF"
)

# Unpacks a Debian source package (with Debian's patches: dpkg-source -x) once; prints its
# folder. With SUITE=trixie it comes from Debian's trixie (next_apt) into src/trixie; with
# OPTIONAL=1 a source that cannot be had prints nothing instead of stopping the build.
source_dir() {
  local pkg=$1 suite=${SUITE:-} dir got=""
  local into=$ROOT/src${suite:+/$suite}
  mkdir -p "$into"
  dir=$(find "$into" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -n1)
  if [ -z "$dir" ]; then
    if [ -n "$suite" ]; then
      (cd "$into" && next_apt source -qq "$pkg" >/dev/null) && got=1
    else
      # The newest version first; a mirror may lack it (a security update), so then the others.
      for want in "$pkg" $(apt-cache showsrc "$pkg" 2>/dev/null | sed -n "s/^Version: /$pkg=/p"); do
        if (cd "$into" && apt-get source -qq "$want" >/dev/null 2>&1); then got=1; break; fi
      done
    fi
    [ -n "$got" ] || {
      local why=" (did scripts/install-deps.sh --web run?)"
      [ -z "$suite" ] || why=" from $suite"
      echo "build-web-libs: cannot get the source of $pkg$why" >&2
      [ "${OPTIONAL:-0}" = 1 ] && return 0
      exit 1
    }
    dir=$(find "$into" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -n1)
  fi
  echo "$dir"
}

# apt with a private configuration for Debian's trixie sources: its own source entry, package
# lists and cache in build/web-libs/apt, the system's sources and lists left as they are. The
# entry uses the URI of the system's Debian entry for this release, and Debian's archive key. The
# lists are brought up to date at each use (only when a source is not unpacked yet). Downloads
# go to the build tree, which apt's own user may not reach: as the caller.
next_apt() {
  local dir=$ROOT/apt release uri
  local private=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$dir/sources"
    -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" -o APT::Sandbox::User=root)
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  uri=$(apt-get indextargets --format '$(REPO_URI)' "Codename: $release" "Target-Of: deb" | head -n1)
  [ -n "$uri" ] || { echo "build-web-libs: no Debian entry for $release in apt's sources" >&2; return 1; }
  mkdir -p "$dir/sources" "$dir/lists/partial" "$dir/cache"
  printf 'Types: deb-src\nURIs: %s\nSuites: trixie\nComponents: main\nSigned-By: %s\n' \
    "$uri" /usr/share/keyrings/debian-archive-keyring.gpg >"$dir/sources/trixie.sources"
  apt-get "${private[@]}" update >"$dir/update.log" 2>&1 || { echo "build-web-libs: see $dir/update.log" >&2; return 1; }
  apt-get "${private[@]}" "$@"
}

# zlib first (libpng needs it): Debian's tree lacks files its CMake build asks for, and the
# library is a handful of C files.
if [ ! -f "$PREFIX/.done-zlib" ]; then
  src=$(source_dir zlib)
  echo "build-web-libs: zlib"
  mkdir -p "$ROOT/build/zlib" "$PREFIX/lib" "$PREFIX/include"
  cp "$src/zconf.h.in" "$ROOT/build/zlib/zconf.h"
  objects=()
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc $FLAGS -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$ROOT/build/zlib" -c "$src/$c.c" -o "$ROOT/build/zlib/$c.o"
    objects+=("$ROOT/build/zlib/$c.o")
  done
  emar rcs "$PREFIX/lib/libz.a" "${objects[@]}"
  cp "$src/zlib.h" "$ROOT/build/zlib/zconf.h" "$PREFIX/include/"
  touch "$PREFIX/.done-zlib"
fi

for entry in "${CMAKE_LIBS[@]}"; do
  pkg=${entry%%|*}
  opts=${entry#*|}
  stamp=$PREFIX/.done-$pkg
  [ -f "$stamp" ] && continue
  src=$(source_dir "$pkg")
  echo "build-web-libs: $pkg"
  start=$SECONDS
  # shellcheck disable=SC2086  # the options are several words on purpose
  emcmake cmake -S "$src" -B "$ROOT/build/$pkg" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" $opts >"$ROOT/build/$pkg.log" 2>&1 ||
    { tail -30 "$ROOT/build/$pkg.log"; exit 1; }
  cmake --build "$ROOT/build/$pkg" "$JOBS" >>"$ROOT/build/$pkg.log" 2>&1 || { tail -30 "$ROOT/build/$pkg.log"; exit 1; }
  cmake --install "$ROOT/build/$pkg" >>"$ROOT/build/$pkg.log" 2>&1 || { tail -30 "$ROOT/build/$pkg.log"; exit 1; }
  echo "build-web-libs: $pkg took $((SECONDS - start)) s"
  touch "$stamp"
done

# SQLite: Debian ships the source tree, not the single-file amalgamation; make it on the host.
# No threads in the page, and no shared memory for a write-ahead log in the browser's file
# system: without WAL the store's request for it keeps the rollback journal.
if [ ! -f "$PREFIX/.done-sqlite3" ]; then
  src=$(source_dir sqlite3)
  echo "build-web-libs: sqlite3"
  start=$SECONDS
  mkdir -p "$ROOT/build/sqlite3"
  (cd "$ROOT/build/sqlite3" && "$src/configure" >/dev/null && make sqlite3.c >/dev/null 2>&1)
  emcc $FLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -c "$ROOT/build/sqlite3/sqlite3.c" \
    -o "$ROOT/build/sqlite3/sqlite3.o"
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$ROOT/build/sqlite3/sqlite3.o"
  cp "$ROOT/build/sqlite3/sqlite3.h" "$PREFIX/include/"
  echo "build-web-libs: sqlite3 took $((SECONDS - start)) s"
  touch "$PREFIX/.done-sqlite3"
fi

# The line breakers: libunibreak (the Unicode line-breaking rules), libdatrie and libthai (Thai
# words), each a handful of C files with nothing to configure. All three always come from Debian's
# trixie: bookworm's libunibreak (1.1) is not on every mirror (this machine's lacks it, as it lacks
# Debian's part of bookworm's libthai), trixie's 6.1 follows a newer Unicode, and trixie's libthai
# and libdatrie are bookworm's upstream versions. Without one the game breaks lines at spaces (its
# log says so), so a source that cannot be had is skipped with a warning.
# Each line: source package, library, source files (globs in its tree), header folder in the
# prefix's include folder (empty: the top), headers (globs), extra compile options.
C_LIBS=(
  "libunibreak|unibreak|src/unibreakbase.c src/unibreakdef.c src/linebreak.c src/linebreakdata.c src/linebreakdef.c src/eastasianwidthdef.c||src/unibreakbase.h src/unibreakdef.h src/linebreak.h src/linebreakdef.h|"
  "libdatrie|datrie|datrie/*.c|datrie|datrie/alpha-map.h datrie/trie.h datrie/triedefs.h datrie/typedefs.h|-I. -Idatrie"
  "libthai|thai|src/*/*.c src/libthai.c|thai|include/thai/*.h|-Iinclude -Isrc -I$PREFIX/include -DDICT_DIR='\"/fonts\"'"
)
for entry in "${C_LIBS[@]}"; do
  IFS='|' read -r pkg lib files headerDir headers opts <<<"$entry"
  stamp=$PREFIX/.done-trixie-$pkg
  [ -f "$stamp" ] && continue
  src=$(SUITE=trixie OPTIONAL=1 source_dir "$pkg")
  if [ -z "$src" ]; then
    echo "build-web-libs: warning: no $pkg, the web build breaks lines without it" >&2
    continue
  fi
  echo "build-web-libs: $pkg ($(basename "$src") from trixie)"
  mkdir -p "$ROOT/build/$pkg" "$PREFIX/lib" "$PREFIX/include/$headerDir"
  objects=()
  for c in $(cd "$src" && eval ls $files); do
    o="$ROOT/build/$pkg/$(echo "$c" | tr / _).o"
    # shellcheck disable=SC2086  # the options are several words on purpose
    (cd "$src" && eval emcc $FLAGS $opts -c "$c" -o "$o")
    objects+=("$o")
  done
  rm -f "$PREFIX/lib/lib$lib.a"
  emar rcs "$PREFIX/lib/lib$lib.a" "${objects[@]}"
  (cd "$src" && eval cp $headers "$PREFIX/include/$headerDir/")
  touch "$stamp"
done
# libthai's word list, as Debian builds it (libthai-data): fetched by the page with the Thai fonts.
if [ -f "$PREFIX/lib/libthai.a" ] && [ ! -f "$PREFIX/share/libthai/thbrk.tri" ]; then
  mkdir -p "$PREFIX/share/libthai"
  cp /usr/share/libthai/thbrk.tri "$PREFIX/share/libthai/"
fi

# GLM is headers only, and Debian's headers and CMake config fit any target.
if [ ! -d "$PREFIX/include/glm" ]; then
  cp -r /usr/include/glm "$PREFIX/include/"
  mkdir -p "$PREFIX/share/cmake"
  cp -r /usr/share/cmake/glm "$PREFIX/share/cmake/"
fi
echo "build-web-libs: done, in $PREFIX"
