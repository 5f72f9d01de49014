#!/usr/bin/env bash
# Runs the real game (SDL dummy drivers) through the weapon screen and the portal weapon
# screen, once in Korean and once in English, on a profile with some money, and leaves the
# screenshots in OUTDIR/ko and OUTDIR/en.
#
#   scripts/weapon-screenshots.sh OUTDIR [BUILD_DIR]
#
# A first short run writes fresh records; the script then rewrites the stored profile
# (tools/ui/weapon_profile.py, and for English the language: 23 Korean, 10 English) through
# `brambleway-tool save dump/write`. BW_DEV_PORTAL_WEAPONS makes the home screen's portal
# entry open the portal weapon screen.
set -euo pipefail
out=${1:?usage: weapon-screenshots.sh OUTDIR [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
script=$root/tests/scripts/weapon_run.txt
mkdir -p "$out"
out=$(cd "$out" && pwd)
me=weapon-screenshots
source "$root/scripts/lib/screenshot-run.sh"
export BW_DEV_PORTAL_WEAPONS=1

for lang in ko en; do
  dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir/data"
  first_run "$dir"
  db=$dir/data/prefs.sqlite3
  rewrite "$db" UserInfoDataBase python3 "$root/tools/ui/weapon_profile.py"
  [ "$lang" = en ] && rewrite "$db" UserInfoDataBase sed 's/"language": 23,/"language": 10,/'
  run "$dir" "$script"
  if grep -q "UI layout:" "$dir/game.log"; then
    grep "UI layout:" "$dir/game.log" >&2
    exit 1
  fi
  # What the run bought and equipped is in the saved profile.
  sqlite3 "$db" "SELECT value FROM prefs WHERE key='UserInfoDataBase'" >"$dir/saved.b64"
  "$tool" save dump "$dir/saved.b64" | python3 -c '
import json, sys
p = json.load(sys.stdin)
staffs = dict(p["upgradeLevels"]).get(2, [])
level = next((r["level"] for r in staffs if r["idx"] == 2), 0)
if level != 1 or p["equipedStaffIdx"] != 2:
    sys.exit("weapon-screenshots: staff 2 at level %d, equipped staff %d; wanted 1 and 2"
             % (level, p["equipedStaffIdx"]))
'
  # The texts dumps show the made staff and the refusal.
  grep -qxP 'WeaponStaffView/RootView/Panel/List/row:1/cell:2/Level\tLv\.1' "$dir/staff2_made.tsv" ||
    { echo "weapon-screenshots: $lang/staff2_made.tsv lacks staff 2 at Lv.1" >&2; exit 1; }
  grep -q '^PopupView/RootView/Panel/TextPopup/Center' "$dir/artifact_refused.tsv" ||
    { echo "weapon-screenshots: $lang/artifact_refused.tsv lacks the refusal popup" >&2; exit 1; }
  for shot in staff staff2 staff2_made sword artifact artifact_refused home_equipped \
    portal_staff portal_refused portal_sword portal_artifact; do
    [ -s "$dir/$shot.png" ] || { echo "weapon-screenshots: $lang/$shot.png missing" >&2; exit 1; }
  done
done
echo "screenshots in $out/ko and $out/en"
