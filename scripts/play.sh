#!/bin/sh
# Sets up a fresh Debian 12 machine, builds the game and plays it against a local game server.
# Extra arguments go to the game (see README); --data-dir DIR also holds the server's database.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh play
# Only what playing needs: the game, the server and the placeholder pictures. A first build is set up
# without the tests and benchmarks, whose libraries play does not install; a build folder the test
# command has set up keeps them.
first_build=""
[ -f build/CMakeCache.txt ] || first_build="-DGAME_TESTS=OFF -DGAME_BENCH=OFF"
# shellcheck disable=SC2086
BUILD_TARGETS="game game_server placeholder_art" ./scripts/build.sh build $first_build

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/jianghu"
previous=""
for argument in "$@"; do
  case "$previous" in --data-dir) data_dir="$argument" ;; esac
  case "$argument" in --data-dir=*) data_dir="${argument#--data-dir=}" ;; esac
  previous="$argument"
done
mkdir -p "$data_dir"

server_log="$(mktemp)"
./build/server/game_server --port 0 --db "$data_dir/server.db" >"$server_log" 2>&1 &
server_pid=$!
stop_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  rm -f "$server_log"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

port=""
tries=0
while [ -z "$port" ]; do
  port=$(sed -n 's|^listening on http://127\.0\.0\.1:\([0-9][0-9]*\)$|\1|p' "$server_log" | head -n 1)
  [ -n "$port" ] && break
  if ! kill -0 "$server_pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
    echo "play: the game server did not start:" >&2
    cat "$server_log" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.1
done
echo "play: game server on port $port (database $data_dir/server.db)"

status=0
./build/app/game --server "http://127.0.0.1:$port" "$@" || status=$?
exit "$status"
