#!/usr/bin/env bash
# Runs the real game (SDL dummy drivers) through the gacha, the hero screen's polymorph tab and
# the portal form screen, once in Korean and once in English, and leaves the screenshots in
# OUTDIR/ko and OUTDIR/en; then a battle with the hero in the creature form it bought.
#
#   scripts/polymorph-screenshots.sh OUTDIR [BUILD_DIR]
#
# A first short run writes fresh records; the script then rewrites the stored records
# (tools/ui/polymorph_profile.py, and for English the language: 23 Korean, 10 English) through
# `brambleway-tool save dump/write`. BW_DEV_PORTAL_POLYMORPHS makes the home screen's portal
# entry open the portal form screen.
set -euo pipefail
out=${1:?usage: polymorph-screenshots.sh OUTDIR [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
mkdir -p "$out"
out=$(cd "$out" && pwd)
me=polymorph-screenshots
source "$root/scripts/lib/screenshot-run.sh"
export BW_DEV_PORTAL_POLYMORPHS=1

for lang in ko en; do
  dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir/data"
  first_run "$dir"
  db=$dir/data/prefs.sqlite3
  rewrite "$db" UserInfoDataBase python3 "$root/tools/ui/polymorph_profile.py" profile
  rewrite "$db" UserBattleDataBase python3 "$root/tools/ui/polymorph_profile.py" progress
  [ "$lang" = en ] && rewrite "$db" UserInfoDataBase sed 's/"language": 23,/"language": 10,/'
  run "$dir" "$root/tests/scripts/polymorph_run.txt"
  run "$dir" "$root/tests/scripts/polymorph_battle.txt"
  if grep -q "UI layout:" "$dir/game.log"; then
    grep "UI layout:" "$dir/game.log" >&2
    exit 1
  fi
  # What the run drew, bought and equipped is in the saved profile.
  sqlite3 "$db" "SELECT value FROM prefs WHERE key='UserInfoDataBase'" >"$dir/saved.b64"
  "$tool" save dump "$dir/saved.b64" | python3 -c '
import json, sys
p = json.load(sys.stdin)
owned = sorted(f["idx"] for f in p["_polymorphDatas"] if f["isGetted"])
problems = []
if 15 not in owned: problems.append("form 15 not drawn")
if 23 not in owned: problems.append("form 23 not bought")
if p["portalPolymorphLevel"] != 2: problems.append("portal forms %d" % p["portalPolymorphLevel"])
if (p["_equipedPolymorphIdx"], p["equipedPolymorphType"]) != (23, 8):
    problems.append("wears %d of type %d" % (p["_equipedPolymorphIdx"], p["equipedPolymorphType"]))
if problems: sys.exit("polymorph-screenshots: " + ", ".join(problems))
'
  # The gacha showed 60 results; portal form 3 was offered but not obtainable.
  [ "$(grep -c '^GachaView/RootView/Panel/Result/Cells/cell:[0-9]*/Count' "$dir/gacha_60.tsv")" = 60 ] ||
    { echo "$me: $lang/gacha_60.tsv lacks 60 result cells" >&2; exit 1; }
  for shot in gacha gacha_10 gacha_60 polymorph_tab polymorph_refused polymorph_bought \
    polymorph_equipped home_form23 portal_form3 portal_form3_pressed portal_equipped home_portal2 \
    battle_form battle_form_later; do
    [ -s "$dir/$shot.png" ] || { echo "$me: $lang/$shot.png missing" >&2; exit 1; }
  done
done
echo "screenshots in $out/ko and $out/en"
