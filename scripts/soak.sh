#!/usr/bin/env bash
# The random GUI soak (tests/soak/gui_soak.sh) of the program built with AddressSanitizer
# and UndefinedBehaviorSanitizer, for ten minutes by default, on an X server of its own
# with openbox. It builds what ./test --sanitize builds into build-asan/ when that is not
# there yet; a short run of the normal build is part of ./test (gui_soak.short).
#
#   scripts/soak.sh                      # ten minutes, seed 22
#   scripts/soak.sh --seconds 120 --seed 7 --shots /tmp/soak
#   SOAK_PROGRAM=build/bin/restyler scripts/soak.sh   # another build
set -euo pipefail
cd "$(dirname "$0")/.."
program=${SOAK_PROGRAM:-build-asan/bin/restyler}
. scripts/sanitizers/environment.sh
if [ -z "${SOAK_PROGRAM:-}" ]; then
  ./scripts/install-deps.sh
  BUILD_DIR=build-asan CMAKE_EXTRA_ARGS="-DRESTYLER_SANITIZE=ON -DRESTYLER_BUILD_BENCH=OFF" \
    BUILD_JOBS=${BUILD_JOBS:-8} ./scripts/build.sh
fi
. scripts/sanitizers/keep_gl_driver.sh
# Freed memory waits in AddressSanitizer's quarantine, 256 MB of it by default, before it
# is used again: filling up over the first minutes, it would look like the program's
# own growth. A smaller one still catches a use of what was freed a little before.
export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=16"
export LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
# Later options win: --seconds given here replaces the ten minutes.
exec tests/common/own_x_server.sh tests/soak/gui_soak.sh --seconds 600 "$@" "$program"
