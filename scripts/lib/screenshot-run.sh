# Shared by the screenshot scripts: starts the time server on a free loopback port (stopped on
# exit) and defines run DIR SCRIPT, which plays a script in the real game with DIR/data as
# its data folder, first_run DIR, which plays a new player's first start there (language,
# agreement), and rewrite DB KEY FILTER..., which passes a stored record's JSON dump
# through FILTER and stores the result (files kept in $dir). Needs $out, $build and a name for messages in $me; sets $game, $tool, $url.
game=$build/app/brambleway
tool=$build/app/brambleway-tool
server=$build/app/brambleway-server
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

log=$out/server.log
"$server" --host 127.0.0.1 --port 0 --data-dir "$out/server-data" >"$log" 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null || true' EXIT
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\)\/.*/\1/p' "$log")
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || { echo "$me: the time server did not start" >&2; exit 1; }
url=http://127.0.0.1:$port/

run() {  # run DIR SCRIPT; a failed run shows the end of its log
  if ! (cd "$1" && "$game" --script "$2" --data-dir "$1/data" --time-source "$url" >"$1/game.log" 2>&1); then
    echo "$me: the game failed on $2:" >&2
    tail -n 5 "$1/game.log" >&2
    return 1
  fi
}

first_run() {  # first_run DIR: a new player's first start writes the records (tests/scripts/first_run.txt)
  run "$1" "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tests/scripts/first_run.txt"
}

rewrite() {  # rewrite DB KEY FILTER...
  local db=$1 key=$2
  shift 2
  sqlite3 "$db" "SELECT value FROM prefs WHERE key='$key'" >"$dir/$key.b64"
  "$tool" save dump "$dir/$key.b64" | "$@" >"$dir/$key.json"
  "$tool" save write "$dir/$key.json" >"$dir/$key.new.b64"
  sqlite3 "$db" "UPDATE prefs SET value='$(tr -d '\n' <"$dir/$key.new.b64")' WHERE key='$key'"
}
