#!/bin/sh
# Sets up a fresh Debian 12 machine, builds everything and runs every test. Warnings are errors here.
# Usage: scripts/test.sh [--sanitize | --type BUILD_TYPE [--clang]]
#   --sanitize           ASan and UBSan, Debug, in build-asan
#   --type BUILD_TYPE    Debug, Release or RelWithDebInfo, in build-<type> (build-<type>-clang with --clang)
# Without options: the default build type (RelWithDebInfo) with GCC, in build.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh test
BUILD_DIR=build
set -- "$@" end
# Tests and benchmarks on, whatever a first play.sh set up in the same build folder.
options="-DGAME_WERROR=ON -DGAME_TESTS=ON -DGAME_BENCH=ON"
while [ "$1" != end ]; do
  case "$1" in
    --sanitize)
      BUILD_DIR=build-asan
      options="$options -DGAME_SANITIZE=ON -DGAME_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug"
      export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
      export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
      ;;
    --type)
      shift
      type=$(echo "$1" | tr '[:upper:]' '[:lower:]')
      BUILD_DIR="build-$type"
      options="$options -DCMAKE_BUILD_TYPE=$1"
      ;;
    --clang)
      BUILD_DIR="$BUILD_DIR-clang"
      options="$options -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++"
      ;;
    *)
      echo "test: unknown option $1" >&2
      exit 2
      ;;
  esac
  shift
done
# shellcheck disable=SC2086
./scripts/build.sh "$BUILD_DIR" $options
ctest --test-dir "$BUILD_DIR" -j "$(nproc)" --output-on-failure
