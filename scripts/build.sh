#!/usr/bin/env bash
# Configures (once) and builds the project into build/; build/bin is the program folder.
# BUILD_DIR chooses another folder, CMAKE_EXTRA_ARGS adds options to its first configure,
# BUILD_JOBS the number of compilers at once (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  # shellcheck disable=SC2086  # the extra arguments are words on purpose
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_EXTRA_ARGS:-}
fi
cmake --build "$BUILD_DIR" -j "${BUILD_JOBS:-$(nproc)}"
