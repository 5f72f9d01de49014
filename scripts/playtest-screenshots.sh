#!/usr/bin/env bash
# Play-test screenshots as a new player sees them, in Korean and English: a crowded battle
# (an awakened whole-field magic), a stage whose clock runs out while the hero cannot afford
# its casts (the hint and the result), and a boss battle. Leaves OUTDIR/ko and OUTDIR/en.
#
#   scripts/playtest-screenshots.sh OUTDIR [BUILD_DIR]
set -euo pipefail
out=${1:?usage: playtest-screenshots.sh OUTDIR [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
mkdir -p "$out"
out=$(cd "$out" && pwd)
me=playtest-screenshots
source "$root/scripts/lib/screenshot-run.sh"
fresh() {  # fresh DIR: a new player's records
  rm -rf "$1" && mkdir -p "$1/data"
  first_run "$1"
}

for lang in ko en; do
  code=$([ "$lang" = ko ] && echo 23 || echo 10)
  for kind in crowd starved boss; do
    dir=$out/$lang/$kind
    fresh "$dir"
    db=$dir/data/prefs.sqlite3
    if [ "$kind" = boss ]; then
      rewrite "$db" UserBattleDataBase python3 "$root/tools/ui/stage_progress.py"
      rewrite "$db" UserInfoDataBase python3 "$root/tools/ui/playtest_profile.py" plain "$code"
      run "$dir" "$root/tests/scripts/playtest_boss.txt"
    else
      rewrite "$db" UserInfoDataBase python3 "$root/tools/ui/playtest_profile.py" "$kind" "$code"
      run "$dir" "$root/tests/scripts/playtest_battle.txt"
    fi
    if grep -q "UI layout:" "$dir/game.log"; then
      grep "UI layout:" "$dir/game.log" >&2
      exit 1
    fi
  done
done
echo "screenshots in $out/ko and $out/en"
