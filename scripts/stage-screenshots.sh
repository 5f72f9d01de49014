#!/usr/bin/env bash
# Runs the real game (SDL dummy drivers) through the adventure stage screens, once in Korean
# and once in English, on a save with some adventure progress, and leaves the screenshots in
# OUTDIR/ko and OUTDIR/en.
#
#   scripts/stage-screenshots.sh OUTDIR [BUILD_DIR]
#
# A first short run writes fresh records; the script then rewrites the stored battle progress
# (tools/ui/stage_progress.py) and, for English, the profile's language (23 Korean, 10
# English) through `brambleway-tool save dump/write`.
set -euo pipefail
out=${1:?usage: stage-screenshots.sh OUTDIR [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
game=$build/app/brambleway
tool=$build/app/brambleway-tool
server=$build/app/brambleway-server
script=$root/tests/scripts/stage_run.txt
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
[ -n "$port" ] || { echo "stage-screenshots: the time server did not start" >&2; exit 1; }
url=http://127.0.0.1:$port/

run() {  # run DIR SCRIPT
  (cd "$1" && "$game" --script "$2" --data-dir "$1/data" --time-source "$url" >"$1/game.log" 2>&1)
}
rewrite() {  # rewrite DB KEY FILTER...
  local db=$1 key=$2
  shift 2
  sqlite3 "$db" "SELECT value FROM prefs WHERE key='$key'" >"$dir/$key.b64"
  "$tool" save dump "$dir/$key.b64" | "$@" >"$dir/$key.json"
  "$tool" save write "$dir/$key.json" >"$dir/$key.new.b64"
  sqlite3 "$db" "UPDATE prefs SET value='$(tr -d '\n' <"$dir/$key.new.b64")' WHERE key='$key'"
}

for lang in ko en; do
  dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir/data"
  printf 'wait 1\nquit\n' >"$dir/first.txt"
  run "$dir" "$dir/first.txt"
  db=$dir/data/prefs.sqlite3
  rewrite "$db" UserBattleDataBase python3 "$root/tools/ui/stage_progress.py"
  [ "$lang" = en ] && rewrite "$db" UserInfoDataBase sed 's/"language": 23,/"language": 10,/'
  run "$dir" "$script"
  if grep -q "UI layout:" "$dir/game.log"; then
    grep "UI layout:" "$dir/game.log" >&2
    exit 1
  fi
  for shot in area_tutorial area normal normal_locked normal_auto boss boss_sweep boss_result boss_after back; do
    [ -s "$dir/$shot.png" ] || { echo "stage-screenshots: $lang/$shot.png missing" >&2; exit 1; }
  done
done
echo "screenshots in $out/ko and $out/en"
