#!/usr/bin/env bash
# Runs the real game (SDL dummy drivers) from the home screen into a boss rush and on to its
# end popup and result screen, once in Korean and once in English, on a save past Ruins
# level 1 stage 50 with a hero strong enough for the first rush stages, and leaves the
# screenshots and visible texts in OUTDIR/ko and OUTDIR/en.
#
#   scripts/boss-rush-screenshots.sh OUTDIR [BUILD_DIR]
#
# A first short run writes fresh records; the script then rewrites both
# (tools/ui/boss_rush_profile.py) through `brambleway-tool save dump/write`.
set -euo pipefail
out=${1:?usage: boss-rush-screenshots.sh OUTDIR [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
script=$root/tests/scripts/boss_rush_run.txt
mkdir -p "$out"
out=$(cd "$out" && pwd)
me=boss-rush-screenshots
source "$root/scripts/lib/screenshot-run.sh"

for lang in ko en; do
  dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir/data"
  printf 'wait 1\nquit\n' >"$dir/first.txt"
  run "$dir" "$dir/first.txt"
  db=$dir/data/prefs.sqlite3
  code=23
  [ "$lang" = en ] && code=10
  rewrite "$db" UserBattleDataBase python3 "$root/tools/ui/boss_rush_profile.py" battle
  rewrite "$db" UserInfoDataBase python3 "$root/tools/ui/boss_rush_profile.py" info "$code"
  # The rush plays a minute and more of game time: the game clock runs as fast as it can.
  if ! (cd "$dir" && "$game" --fast --script "$script" --data-dir "$dir/data" --time-source "$url" \
      >"$dir/game.log" 2>&1); then
    echo "$me: the game failed on $script:" >&2
    tail -n 5 "$dir/game.log" >&2
    exit 1
  fi
  if grep -q "UI layout:" "$dir/game.log"; then
    grep "UI layout:" "$dir/game.log" >&2
    exit 1
  fi
  for shot in $(sed -n 's/^screenshot \(.*\)\.png$/\1/p' "$script"); do
    [ -s "$dir/$shot.png" ] || { echo "$me: $lang/$shot.png missing" >&2; exit 1; }
  done
  # The rush cleared stages and the reward was taken: one key spent, the reward shown.
  grep -q $'RushMoney2/KeyCountText\t0/3' "$dir/rush_after.tsv" ||
    { echo "$me: $lang: the Money2 rush key was not spent" >&2; exit 1; }
  grep -q $'ResultView/RootView/Panel/Rewards/Row1/Amount\t' "$dir/result.tsv" ||
    { echo "$me: $lang: the result screen shows no reward" >&2; exit 1; }
  grep -q $'BossRushEndPopupView/RootView/Panel/ButtonBossRussEndActionSelect:1' "$dir/end_popup.tsv" ||
    { echo "$me: $lang: no end popup" >&2; exit 1; }
  # The retry of the Money3 rush (a key left) starts a new rush at stage 1.
  grep -q $'StageText\t.* - 1$' "$dir/retry.tsv" ||
    { echo "$me: $lang: the retry started no new rush" >&2; exit 1; }
done
echo "screenshots in $out/ko and $out/en"
