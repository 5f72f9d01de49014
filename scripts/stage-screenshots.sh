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
script=$root/tests/scripts/stage_run.txt
mkdir -p "$out"
out=$(cd "$out" && pwd)
me=stage-screenshots
source "$root/scripts/lib/screenshot-run.sh"

for lang in ko en; do
  dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir/data"
  first_run "$dir"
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
