#!/bin/sh
# Configures and builds into a build directory: everything, or only the targets in BUILD_TARGETS.
# Usage: [BUILD_TARGETS="game game_server"] scripts/build.sh [BUILD_DIR] [extra cmake options...]
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build}"
[ $# -gt 0 ] && shift
JOBS="$(nproc)"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja "$@"
else
  cmake "$BUILD_DIR" "$@" >/dev/null
fi
if [ -n "${BUILD_TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build "$BUILD_DIR" -j "$JOBS" --target $BUILD_TARGETS
else
  cmake --build "$BUILD_DIR" -j "$JOBS"
fi
