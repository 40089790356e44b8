#!/bin/sh
# Installs every Debian package the build, the tests and the game need.
# Safe to run again; works as root or through sudo on a minimal Debian 12.
set -eu

PACKAGES="
  ca-certificates git g++ cmake ninja-build pkg-config ccache make
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  fonts-wqy-microhei fontconfig libfontconfig-dev zlib1g-dev
  libcurl4-openssl-dev nlohmann-json3-dev libssl-dev libcpp-httplib-dev libmicrohttpd-dev
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth
"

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
