#!/bin/sh
# Sets up a fresh Debian 12 machine, builds everything and runs every test.
# Usage: scripts/test.sh [--sanitize]
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
if [ "${1:-}" = "--sanitize" ]; then
  BUILD_DIR=build-asan
  ./scripts/build.sh "$BUILD_DIR" -DGAME_SANITIZE=ON -DGAME_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  BUILD_DIR=build
  ./scripts/build.sh "$BUILD_DIR"
fi
ctest --test-dir "$BUILD_DIR" -j "$(nproc)" --output-on-failure
