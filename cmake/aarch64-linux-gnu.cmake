# Cross build for arm64 Linux (a phone's CPU); tests run through qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

# Without -L: with it, a program that starts a thread (SDL's audio thread) hangs under qemu.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64)
# Debian's arm64 libunibreak cannot be installed beside the native one (not multi-arch):
# scripts/install-deps.sh --arm64 unpacks it there, and the programs built here find it. As an
# RPATH, not a RUNPATH: SDL opens it (SDL_LoadObject), and only the program's RPATH also serves
# what its libraries open. A linker flag, not CMAKE_BUILD_RPATH: CMake ends that one with an empty
# entry (the current folder) for its install step to rewrite.
get_filename_component(ZENTRAK_ARM64_LIBS ${CMAKE_CURRENT_LIST_DIR}/../build/deps/arm64/usr/lib ABSOLUTE)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--disable-new-dtags,-rpath,${ZENTRAK_ARM64_LIBS}")
