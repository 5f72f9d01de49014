#!/usr/bin/env bash
# Runs the real game (SDL dummy drivers) through the portal hub and its two stage screens,
# once in Korean and once in English, and leaves the screenshots in OUTDIR/ko and OUTDIR/en.
#
#   scripts/portal-screenshots.sh OUTDIR [BUILD_DIR]
#
# A first short run writes fresh records; the script then rewrites the stored battle record
# (tools/ui/portal_profile.py: past Snow 3, portal level 3, stages and keys; and for English the
# language: 23 Korean, 10 English) through `brambleway-tool save dump/write`. The saved records
# are checked for what the run claimed and spent.
set -euo pipefail
out=${1:?usage: portal-screenshots.sh OUTDIR [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
script=$root/tests/scripts/portal_run.txt
mkdir -p "$out"
out=$(cd "$out" && pwd)
me=portal-screenshots
source "$root/scripts/lib/screenshot-run.sh"
unset BW_DEV_PORTAL_EQUIPMENT BW_DEV_PORTAL_WEAPONS BW_DEV_PORTAL_POLYMORPHS

for lang in ko en; do
  dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir/data"
  first_run "$dir"
  db=$dir/data/prefs.sqlite3
  rewrite "$db" UserBattleDataBase python3 "$root/tools/ui/portal_profile.py" battle
  [ "$lang" = en ] && rewrite "$db" UserInfoDataBase sed 's/"language": 23,/"language": 10,/'
  run "$dir" "$script"
  if grep -q "UI layout:" "$dir/game.log"; then
    grep "UI layout:" "$dir/game.log" >&2
    exit 1
  fi
  sqlite3 "$db" "SELECT value FROM prefs WHERE key='UserBattleDataBase'" >"$dir/saved_battle.b64"
  "$tool" save dump "$dir/saved_battle.b64" >"$dir/saved_battle.json"
  python3 - "$dir" <<'PY'
import json, sys
d = sys.argv[1]
b = json.load(open(d + "/saved_battle.json"))
n, boss = b["_portalStageData"], b["_portalBossStageData"]
want = [("typed stage 99 clamped to best + 1", n["selectStageNum"], 13),
        ("auto retry", b["pAutoRetry"], True), ("stage limit", b["pLimitStage"], True),
        ("fast speed", b["pFastSpeed"], True),
        ("first rewards claimed", boss["firstRewarded"], 2), ("keys: 5, one due at once, one spent", boss["keyCount"], 5)]
bad = [f"{name}: {got}, wanted {w}" for name, got, w in want if got != w]
if bad:
    sys.exit("portal-screenshots: " + "; ".join(bad))
PY
  grep -q '^PopupView/RootView/Panel/TextPopup/Center' "$dir/letters.tsv" ||
    { echo "portal-screenshots: $lang/letters.tsv lacks the number hint" >&2; exit 1; }
  grep -q "StageText.* 13 - 1/3" "$dir/battle.tsv" ||
    { echo "portal-screenshots: $lang/battle.tsv lacks the portal stage text" >&2; exit 1; }
  for shot in hub normal options typed letters hub_again boss first_reward subjugation boss_after hub_last \
    battle; do
    [ -s "$dir/$shot.png" ] || { echo "portal-screenshots: $lang/$shot.png missing" >&2; exit 1; }
  done
done
echo "screenshots in $out/ko and $out/en"
