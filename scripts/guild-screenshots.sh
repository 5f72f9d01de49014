#!/usr/bin/env bash
# Runs the real game (SDL dummy drivers) through the guild screen and the servant screen,
# once in Korean and once in English, on records with money, companions and the servants
# opened, and leaves the screenshots in OUTDIR/ko and OUTDIR/en. Checks that the saved
# profile keeps what the run raised and bought.
#
#   scripts/guild-screenshots.sh OUTDIR [BUILD_DIR]
#
# A first short run writes fresh records; the script then rewrites them
# (tools/ui/guild_profile.py, and for English the language: 23 Korean, 10 English) through
# `brambleway-tool save dump/write`.
set -euo pipefail
out=${1:?usage: guild-screenshots.sh OUTDIR [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
script=$root/tests/scripts/guild_run.txt
mkdir -p "$out"
out=$(cd "$out" && pwd)
me=guild-screenshots
source "$root/scripts/lib/screenshot-run.sh"

for lang in ko en; do
  dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir/data"
  first_run "$dir"
  db=$dir/data/prefs.sqlite3
  rewrite "$db" UserInfoDataBase python3 "$root/tools/ui/guild_profile.py" info
  rewrite "$db" UserBattleDataBase python3 "$root/tools/ui/guild_profile.py" battle
  [ "$lang" = en ] && rewrite "$db" UserInfoDataBase sed 's/"language": 23,/"language": 10,/'
  # Mine's boss keys before the run (the first start's refill set them): fellow 4 adds one each.
  mine_keys='
import json, sys
b = json.load(sys.stdin)
print(sorted(d["keyCount"] for c in b["clearStageData"] if c["battleModeType"] == 1 and c["areaType"] == 2
             for d in c["bossClearDatas"]))'
  sqlite3 "$db" "SELECT value FROM prefs WHERE key='UserBattleDataBase'" >"$dir/battle-before.b64"
  keys_before=$("$tool" save dump "$dir/battle-before.b64" | python3 -c "$mine_keys")
  run "$dir" "$script"
  if grep -q "UI layout:" "$dir/game.log"; then
    grep "UI layout:" "$dir/game.log" >&2
    exit 1
  fi
  # What the run raised and bought is in the saved records.
  sqlite3 "$db" "SELECT value FROM prefs WHERE key='UserInfoDataBase'" >"$dir/saved.b64"
  "$tool" save dump "$dir/saved.b64" | python3 -c '
import json, sys
p = json.load(sys.stdin)
fellows = dict((r["idx"], r["level"]) for r in dict(p["upgradeLevels"]).get(5, []))
if fellows.get(2) != 1 or fellows.get(4) != 4:
    sys.exit("guild-screenshots: fellows 2 and 4 at %s and %s; wanted 1 and 4"
             % (fellows.get(2), fellows.get(4)))
if p["servantUpgradeLevel"] != 2 or p["equipedServantIdx"] != 2:
    sys.exit("guild-screenshots: %d servants, servant %d equipped; wanted 2 and 2"
             % (p["servantUpgradeLevel"], p["equipedServantIdx"]))
'
  sqlite3 "$db" "SELECT value FROM prefs WHERE key='UserBattleDataBase'" >"$dir/battle.b64"
  "$tool" save dump "$dir/battle.b64" | python3 -c '
import ast, json, sys
before = ast.literal_eval(sys.argv[1])
b = json.load(sys.stdin)
keys = sorted(d["keyCount"] for c in b["clearStageData"] if c["battleModeType"] == 1 and c["areaType"] == 2
              for d in c["bossClearDatas"])
wanted = sorted(k + 1 for k in before) if len(before) == 9 else [3] * 9
if keys != wanted:
    sys.exit("guild-screenshots: Mine boss keys %s; wanted %s (one more than before)" % (keys, wanted))
' "$keys_before"
  grep -qxP 'GuildFellowView/RootView/Panel/Rows/row:2/Level\tLv\.1' "$dir/fellow2_raised.tsv" ||
    { echo "guild-screenshots: $lang/fellow2_raised.tsv lacks fellow 2 at Lv.1" >&2; exit 1; }
  grep -qxP 'GuildFellowView/RootView/Panel/Detail/Cost:1/Text\tMax' "$dir/fellow4_max.tsv" ||
    { echo "guild-screenshots: $lang/fellow4_max.tsv lacks Max" >&2; exit 1; }
  grep -q '^PopupView/RootView/Panel/TextPopup/Center' "$dir/servant3_refused.tsv" ||
    { echo "guild-screenshots: $lang/servant3_refused.tsv lacks the refusal popup" >&2; exit 1; }
  grep -qxP 'ServantNormalView/RootView/Panel/Detail/ButtonEquip/Label\t(장착중|Equipped)' \
    "$dir/servant2_equipped.tsv" ||
    { echo "guild-screenshots: $lang/servant2_equipped.tsv lacks the equipped label" >&2; exit 1; }
  for shot in fellows fellow2 fellow2_raised fellow4_max fellow4_info animals animal6 servants \
    servant1_bought servant3_refused servant2_equipped home_companions battle_servant; do
    [ -s "$dir/$shot.png" ] || { echo "guild-screenshots: $lang/$shot.png missing" >&2; exit 1; }
  done
done
echo "screenshots in $out/ko and $out/en"
