#!/usr/bin/env bash
# Runs the real game (SDL dummy drivers) from the home screen into the Devildom invasion, once
# in Korean and once in English, on a save past Mine stage 50 with a strong hero, plays the
# first stage to the result screen, subjugates one key, fights boss 1, and leaves the screenshots and visible texts in OUTDIR/ko
# and OUTDIR/en.
#
#   scripts/invasion-screenshots.sh OUTDIR [BUILD_DIR]
#
# A first short run writes fresh records; the script then rewrites them with
# tools/ui/invasion_profile.py through `brambleway-tool save dump/write`.
set -euo pipefail
out=${1:?usage: invasion-screenshots.sh OUTDIR [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
script=$root/tests/scripts/invasion_run.txt
mkdir -p "$out"
out=$(cd "$out" && pwd)
me=invasion-screenshots
source "$root/scripts/lib/screenshot-run.sh"

for lang in ko en; do
  dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir/data"
  first_run "$dir"
  db=$dir/data/prefs.sqlite3
  code=23
  [ "$lang" = en ] && code=10
  rewrite "$db" UserBattleDataBase python3 "$root/tools/ui/invasion_profile.py" battle
  rewrite "$db" UserInfoDataBase python3 "$root/tools/ui/invasion_profile.py" hero "$code"
  run "$dir" "$script"
  if grep -q "UI layout:" "$dir/game.log"; then
    grep "UI layout:" "$dir/game.log" >&2
    exit 1
  fi
  for shot in invasion_explain invasion invasion_settings wave1 wave2 result invasion_after subjugation \
    boss_wave3; do
    [ -s "$dir/$shot.png" ] || { echo "invasion-screenshots: $lang/$shot.png missing" >&2; exit 1; }
  done
done
echo "screenshots in $out/ko and $out/en"
