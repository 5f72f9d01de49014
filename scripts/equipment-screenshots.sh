#!/usr/bin/env bash
# Runs the real game (SDL dummy drivers) through the equipment screen and the portal equipment
# screen, once in Korean and once in English, and leaves the screenshots in OUTDIR/ko and
# OUTDIR/en.
#
#   scripts/equipment-screenshots.sh OUTDIR [BUILD_DIR]
#
# A first short run writes fresh records; the script then rewrites the stored profile and
# battle record (tools/ui/equipment_profile.py, and for English the language: 23 Korean, 10
# English) through `brambleway-tool save dump/write`. BW_DEV_PORTAL_EQUIPMENT makes the home
# screen's portal entry open the portal equipment screen. The saved records are checked for
# what the run crafted and bought.
set -euo pipefail
out=${1:?usage: equipment-screenshots.sh OUTDIR [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
script=$root/tests/scripts/equipment_run.txt
mkdir -p "$out"
out=$(cd "$out" && pwd)
me=equipment-screenshots
source "$root/scripts/lib/screenshot-run.sh"
export BW_DEV_PORTAL_EQUIPMENT=1
unset BW_DEV_PORTAL_WEAPONS

for lang in ko en; do
  dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir/data"
  first_run "$dir"
  db=$dir/data/prefs.sqlite3
  rewrite "$db" UserInfoDataBase python3 "$root/tools/ui/equipment_profile.py" profile
  rewrite "$db" UserBattleDataBase python3 "$root/tools/ui/equipment_profile.py" battle
  [ "$lang" = en ] && rewrite "$db" UserInfoDataBase sed 's/"language": 23,/"language": 10,/'
  run "$dir" "$script"
  if grep -q "UI layout:" "$dir/game.log"; then
    grep "UI layout:" "$dir/game.log" >&2
    exit 1
  fi
  # What the run crafted and bought is in the saved records.
  sqlite3 "$db" "SELECT value FROM prefs WHERE key='UserInfoDataBase'" >"$dir/saved_profile.b64"
  sqlite3 "$db" "SELECT value FROM prefs WHERE key='UserBattleDataBase'" >"$dir/saved_battle.b64"
  "$tool" save dump "$dir/saved_profile.b64" >"$dir/saved_profile.json"
  "$tool" save dump "$dir/saved_battle.b64" >"$dir/saved_battle.json"
  python3 - "$dir" <<'PY'
import json, sys
d = sys.argv[1]
p = json.load(open(d + "/saved_profile.json"))
b = json.load(open(d + "/saved_battle.json"))
def money(k):
    v = dict(p["moneys"]).get(k, {"mantissa": 0, "exponent": 0})
    return round(v["mantissa"] * 10 ** v["exponent"])
forest = next(r for r in b["equipmentDatas"] if (r["areaType"], r["stageLevelType"]) == (1, 1))
portal = next(r for r in b["_portalEquipmentsData"] if r["setIdx"] == 1)
achieve = dict((k, v["point"]["mantissa"] * 10 ** v["point"]["exponent"]) for k, v in p["achievements"])
want = [("Forest level-1 parts", sorted(forest["makedList"]), [1, 2, 3, 4, 5, 6, 7]),
        ("portal set 1 parts", portal["makedList"], [1]),
        ("resin (80 + 15000 - 2 - 3 - 10000 + 10)", money(103), 80 + 15000 - 2 - 3 - 10000 + 10),
        ("Money2 (2025000 - 5000 - 2000000)", money(1), 20000),
        ("crafts counted", achieve.get(5), 2), ("sets counted", achieve.get(6), 1)]
bad = [f"{n}: {got}, wanted {w}" for n, got, w in want if got != w]
if bad:
    sys.exit("equipment-screenshots: " + "; ".join(bad))
PY
  grep -q '^PopupView/RootView/Panel/TextPopup/Center' "$dir/set_complete.tsv" ||
    { echo "equipment-screenshots: $lang/set_complete.tsv lacks the set popup" >&2; exit 1; }
  grep -q '^PopupView/RootView/Panel/TextPopup/Center' "$dir/purchase_refused.tsv" ||
    { echo "equipment-screenshots: $lang/purchase_refused.tsv lacks the refusal popup" >&2; exit 1; }
  # Forest level 2 has eight parts: the tenth part picked at level 3 became the eighth.
  grep -q '^EquipmentView/RootView/Panel/Parts/cell:8/' "$dir/level2_clamped.tsv" &&
    ! grep -q '^EquipmentView/RootView/Panel/Parts/cell:9/' "$dir/level2_clamped.tsv" ||
    { echo "equipment-screenshots: $lang/level2_clamped.tsv shows other than eight parts" >&2; exit 1; }
  for shot in equipment crafted set_complete set_done level3 level2_clamped purchase bought \
    purchase_refused hint from_area back_to_area portal portal_locked portal_crafted portal_info; do
    [ -s "$dir/$shot.png" ] || { echo "equipment-screenshots: $lang/$shot.png missing" >&2; exit 1; }
  done
done
echo "screenshots in $out/ko and $out/en"
