#!/bin/sh
# Sets up a fresh Debian 12 machine, builds the game and starts it.
# Extra arguments go to the game (see README).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build
exec ./build/app/game "$@"
