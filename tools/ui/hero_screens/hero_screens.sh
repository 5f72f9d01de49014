#!/usr/bin/env bash
# Screenshots of the hero screen tabs in Korean and English from scripted runs of the game
# (SDL dummy driver). Usage: tools/ui/hero_screens/hero_screens.sh [OUT_DIR] (default
# /tmp/hero_screens); needs build/app from a normal build.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../../.." && pwd)"
HERE="$ROOT/tools/ui/hero_screens"
OUT="${1:-/tmp/hero_screens}"
APP="$ROOT/build/app"
PORT=47731
mkdir -p "$OUT"
if ! (exec 3<>/dev/tcp/127.0.0.1/$PORT) 2>/dev/null; then
  "$APP/brambleway-server" --port $PORT > "$OUT/server.log" 2>&1 &
  SERVER=$!
  trap 'kill $SERVER' EXIT
  sleep 1
fi
run() {
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$APP/brambleway" --script "$1" --data-dir "$2" \
    --time-source "http://127.0.0.1:$PORT/" > "$2.log" 2>&1
}
printf 'wait 2\nquit\n' > "$OUT/first.txt"
for L in ko en; do
  rm -rf "${OUT:?}/$L" && mkdir -p "$OUT/$L"
  run "$OUT/first.txt" "$OUT/$L"  # a new player's records
  python3 "$HERE/make_profile.py" "$APP/brambleway-tool" "$([ $L = ko ] && echo 23 || echo 10)" "$OUT/$L/prefs.sqlite3"
  sed "s|@L@|$L|g; s|@OUT@|$OUT|g" "$HERE/run.txt" > "$OUT/run_$L.txt"
  run "$OUT/run_$L.txt" "$OUT/$L"
done
ls "$OUT"/*.png
