#!/usr/bin/env bash
# Runs the real game (SDL dummy drivers) through the home screen and the hero screen, once in
# Korean and once in English, and leaves the screenshots in OUTDIR/ko and OUTDIR/en.
#
#   scripts/home-screenshots.sh OUTDIR [BUILD_DIR]
#
# The language is the profile's `language` field (23 Korean, 10 English). A fresh data folder
# starts in Korean; for English the script lets the game write its records once, then rewrites
# the stored profile through `brambleway-tool save dump/write` with the language changed.
set -euo pipefail
out=${1:?usage: home-screenshots.sh OUTDIR [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
game=$build/app/brambleway
tool=$build/app/brambleway-tool
server=$build/app/brambleway-server
script=$root/tests/scripts/home_run.txt
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$out"
out=$(cd "$out" && pwd)

log=$out/server.log
"$server" --host 127.0.0.1 --port 0 >"$log" 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null || true' EXIT
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\)\/.*/\1/p' "$log")
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || { echo "home-screenshots: the time server did not start" >&2; exit 1; }
url=http://127.0.0.1:$port/

run() {  # run LANG_DIR SCRIPT
  (cd "$1" && "$game" --script "$2" --data-dir "$1/data" --time-source "$url" >"$1/game.log" 2>&1)
}

for lang in ko en; do
  dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir/data"
  if [ "$lang" = en ]; then
    printf 'wait 1\nquit\n' >"$dir/first.txt"
    run "$dir" "$dir/first.txt"
    db=$dir/data/prefs.sqlite3
    sqlite3 "$db" "SELECT value FROM prefs WHERE key='UserInfoDataBase'" >"$dir/profile.b64"
    "$tool" save dump "$dir/profile.b64" | sed 's/"language": 23,/"language": 10,/' >"$dir/profile.json"
    "$tool" save write "$dir/profile.json" >"$dir/profile-en.b64"
    sqlite3 "$db" "UPDATE prefs SET value='$(tr -d '\n' <"$dir/profile-en.b64")' WHERE key='UserInfoDataBase'"
  fi
  run "$dir" "$script"
  if grep -q "UI layout:" "$dir/game.log"; then
    grep "UI layout:" "$dir/game.log" >&2
    exit 1
  fi
  for shot in home coming hero back; do
    [ -s "$dir/$shot.png" ] || { echo "home-screenshots: $lang/$shot.png missing" >&2; exit 1; }
  done
done
echo "screenshots in $out/ko and $out/en"
