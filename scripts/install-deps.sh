#!/bin/sh
# Installs the Debian packages the game needs, and with "test" also those of the tests and tools.
# Safe to run again; works as root or through sudo on a minimal Debian 12.
# Usage: scripts/install-deps.sh [play | test]
#   play   building and playing: the compiler, CMake, Ninja, pkg-config, the game's libraries and font
#   test   (the default) those, and what the tests, benchmarks and fuzzing add: clang, GoogleTest,
#          Google Benchmark, cpp-httplib, Xvfb, ccache
set -eu

PLAY_PACKAGES="
  ca-certificates g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  fonts-wqy-microhei fontconfig libfontconfig-dev zlib1g-dev
  libcurl4-openssl-dev nlohmann-json3-dev libssl-dev libmicrohttpd-dev
  libsqlite3-dev
"
TEST_PACKAGES="
  git ccache make sqlite3
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libcpp-httplib-dev
  xvfb xauth
"

case "${1:-test}" in
  play) PACKAGES="$PLAY_PACKAGES" ;;
  test) PACKAGES="$PLAY_PACKAGES $TEST_PACKAGES" ;;
  *)
    echo "install-deps: usage: $0 [play | test]" >&2
    exit 2
    ;;
esac

if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "install-deps: run as root or install sudo" >&2
  exit 1
fi

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
