#!/bin/sh
# Runs the game headless against a game server of its own and plays a script; the game's exit
# status is the test's. Usage: smoke.sh GAME GAME_SERVER SCRIPT WORK_DIR
set -eu
game="$1"
game_server="$2"
script="$3"
work="$4"
rm -rf "$work"
mkdir -p "$work/data"
"$game_server" --port 0 --db "$work/server.db" >"$work/server.log" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
port=""
tries=0
while [ -z "$port" ]; do
  port=$(sed -n 's|^listening on http://127\.0\.0\.1:\([0-9][0-9]*\)$|\1|p' "$work/server.log" | head -n 1)
  [ -n "$port" ] && break
  if ! kill -0 "$server_pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
    echo "smoke: the game server did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.1
done
status=0
"$game" --backend null --server "http://127.0.0.1:$port" --data-dir "$work/data" --script "$script" ||
  status=$?
exit "$status"
