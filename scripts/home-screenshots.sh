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
script=$root/tests/scripts/home_run.txt
mkdir -p "$out"
out=$(cd "$out" && pwd)
me=home-screenshots
source "$root/scripts/lib/screenshot-run.sh"

for lang in ko en; do
  dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir/data"
  first_run "$dir"
  if [ "$lang" = en ]; then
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
