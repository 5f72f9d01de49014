#!/usr/bin/env bash
# Runs the real game (SDL dummy drivers) on a profile that owns many items, once in Korean and
# once in English: the hero at home holding a top-tier staff, then the weapon and portal weapon
# screens with the item art. Leaves the screenshots in OUTDIR/ko and OUTDIR/en.
#
#   scripts/item-screenshots.sh OUTDIR [BUILD_DIR]
#
# A first short run writes fresh records; the profile is then rewritten by
# tools/ui/item_profile.py (and for English the language: 23 Korean, 10 English).
set -euo pipefail
out=${1:?usage: item-screenshots.sh OUTDIR [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
mkdir -p "$out"
out=$(cd "$out" && pwd)
me=item-screenshots
source "$root/scripts/lib/screenshot-run.sh"
export BW_DEV_PORTAL_WEAPONS=1

for lang in ko en; do
  dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir/data"
  first_run "$dir"
  db=$dir/data/prefs.sqlite3
  rewrite "$db" UserInfoDataBase python3 "$root/tools/ui/item_profile.py"
  [ "$lang" = en ] && rewrite "$db" UserInfoDataBase sed 's/"language": 23,/"language": 10,/'
  run "$dir" "$root/tests/scripts/item_run.txt"
  if grep -q "UI layout:" "$dir/game.log"; then
    grep "UI layout:" "$dir/game.log" >&2
    exit 1
  fi
  # The staff list shows the made staffs.
  grep -qxP 'WeaponStaffView/RootView/Panel/List/row:1/cell:1/Level\tLv\.10' "$dir/staff.tsv" ||
    { echo "item-screenshots: $lang/staff.tsv lacks staff 1 at Lv.10" >&2; exit 1; }
  for shot in home_hero staff sword artifact portal_staff portal_sword portal_artifact; do
    [ -s "$dir/$shot.png" ] || { echo "item-screenshots: $lang/$shot.png missing" >&2; exit 1; }
  done
done
echo "screenshots in $out/ko and $out/en"
