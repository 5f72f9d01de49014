#!/usr/bin/env bash
# Runs the real game (SDL dummy drivers) through the achievement, daily reward and shop screens,
# once in Korean and once in English, on records with achievements to claim, the daily reward
# open and VIP points, and leaves the screenshots in OUTDIR/ko and OUTDIR/en.
#
#   scripts/reward-screenshots.sh OUTDIR [BUILD_DIR]
#
# A first short run writes fresh records; the script then rewrites them
# (tools/ui/reward_profile.py, and for English the language: 23 Korean, 10 English) through
# `brambleway-tool save dump/write`, plays tests/scripts/reward_run.txt and checks what the
# claims saved.
set -euo pipefail
out=${1:?usage: reward-screenshots.sh OUTDIR [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
script=$root/tests/scripts/reward_run.txt
mkdir -p "$out"
out=$(cd "$out" && pwd)
me=reward-screenshots
source "$root/scripts/lib/screenshot-run.sh"

fail() { echo "$me: $*" >&2; exit 1; }

for lang in ko en; do
  dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir/data"
  first_run "$dir"
  db=$dir/data/prefs.sqlite3
  rewrite "$db" UserInfoDataBase python3 "$root/tools/ui/reward_profile.py" info
  rewrite "$db" UserBattleDataBase python3 "$root/tools/ui/reward_profile.py" battle
  [ "$lang" = en ] && rewrite "$db" UserInfoDataBase sed 's/"language": 23,/"language": 10,/'
  run "$dir" "$script"
  if grep -q "UI layout:" "$dir/game.log"; then
    grep "UI layout:" "$dir/game.log" >&2
    exit 1
  fi
  # The claims are in the saved records: a boss-kill level (820 Money2), the VIP level
  # (10000000 Money2), one daily choice (2, the invasion) with its 8 keys.
  for key in UserInfoDataBase UserBattleDataBase; do
    sqlite3 "$db" "SELECT value FROM prefs WHERE key='$key'" >"$dir/saved-$key.b64"
    "$tool" save dump "$dir/saved-$key.b64" >"$dir/saved-$key.json"
  done
  python3 - "$dir" <<'PY' || fail "$lang: the saved records do not hold the claims"
import json, sys
d = sys.argv[1]
p = json.load(open(d + "/saved-UserInfoDataBase.json"))
b = json.load(open(d + "/saved-UserBattleDataBase.json"))
ach = dict(p["achievements"])[3]
money2 = dict(p["moneys"])[1]
value = money2["mantissa"] * 10 ** money2["exponent"]
problems = []
if ach["completeCount"]["mantissa"] * 10 ** ach["completeCount"]["exponent"] != 4: problems.append("boss kills not at level 4")
if abs(value - 10000820) > 0.5: problems.append("Money2 %r, wanted 10000820" % value)
if p["vip1Level"] != 1 or p["vip1Exp"] != 13: problems.append("VIP 1 at %d with %d" % (p["vip1Level"], p["vip1Exp"]))
if p["selectDailyRewardNum"] != 2: problems.append("daily choice %d" % p["selectDailyRewardNum"])
if b["_devildomInvasionStageData"]["keyCount"] != 8: problems.append("invasion keys %d" % b["_devildomInvasionStageData"]["keyCount"])
if problems: sys.exit("; ".join(problems))
PY
  grep -q '^PopupView/RootView/Panel/TextPopup/Center' "$dir/shop_vip_refused.tsv" ||
    fail "$lang/shop_vip_refused.tsv lacks the refusal popup"
  for shot in home_intro home_marks achievement achievement_claimed daily daily_claimed daily_waiting shop_caption shop_vip \
    shop_vip_claimed shop_vip_refused; do
    [ -s "$dir/$shot.png" ] || fail "$lang/$shot.png missing"
  done
done
echo "screenshots in $out/ko and $out/en"
