#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a bounded time from its kept seeds.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]
set -eu
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET="${1:-60}"
BUILD_DIR=build-fuzz
./scripts/install-deps.sh test
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DGAME_FUZZ=ON -DGAME_BENCH=OFF -DGAME_WERROR=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
# target name : seed folder under tests/fuzz/corpus
TARGETS="fuzz_nrbf_reader:nrbf fuzz_cloud_copy:cloud fuzz_form_fields:form fuzz_server_replies:replies
  fuzz_sign_in_account:account fuzz_settings:settings"
# shellcheck disable=SC2086
cmake --build "$BUILD_DIR" -j "$(nproc)" --target $(for pair in $TARGETS; do printf '%s ' "${pair%%:*}"; done)
for pair in $TARGETS; do
  target="${pair%%:*}"
  seeds="tests/fuzz/corpus/${pair#*:}"
  [ -x "$BUILD_DIR/tests/fuzz/$target" ] || { echo "fuzz: $target was not built" >&2; exit 1; }
  # New inputs go to a scratch folder so the kept seeds stay as they are.
  scratch="$BUILD_DIR/corpus-$target"
  mkdir -p "$scratch"
  echo "fuzz: $target for ${SECONDS_PER_TARGET}s"
  "$BUILD_DIR/tests/fuzz/$target" -max_total_time="$SECONDS_PER_TARGET" -max_len=65536 \
    -rss_limit_mb=2048 -print_final_stats=1 "$scratch" "$seeds"
done
