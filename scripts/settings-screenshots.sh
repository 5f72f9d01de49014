#!/usr/bin/env bash
# Runs the real game (SDL dummy drivers) from a fresh data folder as a new player: the language
# view (English, then in a second run Korean), the agreement, the settings with the music turned
# off, and power saving entered and left. Leaves the screenshots in OUTDIR/en and OUTDIR/ko and
# checks the saved profile (language, flags, music off) and the texts of power saving.
#
#   scripts/settings-screenshots.sh OUTDIR [BUILD_DIR]
set -euo pipefail
out=${1:?usage: settings-screenshots.sh OUTDIR [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
mkdir -p "$out"
out=$(cd "$out" && pwd)
me=settings-screenshots
source "$root/scripts/lib/screenshot-run.sh"

for lang in en ko; do
  dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir/data"
  code=10 button=ButtonSelect:10
  [ "$lang" = ko ] && code=23 button=ButtonSelect:23
  sed "s/LANGUAGE_BUTTON/$button/" "$root/tests/scripts/settings_run.txt" >"$dir/run.txt"
  run "$dir" "$dir/run.txt"
  if grep -q "UI layout:" "$dir/game.log"; then
    grep "UI layout:" "$dir/game.log" >&2
    exit 1
  fi
  for shot in language agree tutorial setting setting_music_off saving saving_4 home_after; do
    [ -s "$dir/$shot.png" ] || { echo "$me: $lang/$shot.png missing" >&2; exit 1; }
  done
  # Four touches show 4/5 and keep the overlay; the fifth brings the home screen back.
  grep -qP '^PowerSavingView/RootView/CancelCount\t.*\(4/5\)$' "$dir/saving_4.tsv" ||
    { echo "$me: $lang/saving_4.tsv lacks the 4/5 count" >&2; exit 1; }
  grep -q '^HomeView/' "$dir/home_after.tsv" && ! grep -q '^PowerSavingView/' "$dir/home_after.tsv" ||
    { echo "$me: $lang/home_after.tsv: power saving did not end" >&2; exit 1; }
  sqlite3 "$dir/data/prefs.sqlite3" "SELECT value FROM prefs WHERE key='UserInfoDataBase'" >"$dir/saved.b64"
  "$tool" save dump "$dir/saved.b64" | python3 -c '
import json, sys
p = json.load(sys.stdin)
want = {"language": int(sys.argv[1]), "languageSelectClear": True, "agreeClear": True,
        "soundBgmOn": False, "soundEffectOn": True}
bad = {k: p[k] for k, v in want.items() if p[k] != v}
if bad:
    sys.exit("settings-screenshots: saved profile differs: %s (wanted %s)" % (bad, want))
' "$code"
done
# Normal play has no developer tools: F9 opens nothing and the panel cannot be pressed.
dir=$out/no-dev
rm -rf "$dir" && mkdir -p "$dir/data"
printf 'wait 3\nkey F9\nwait 0.3\npress TestMode/ButtonFullLevel\nquit\n' >"$dir/run.txt"
if (cd "$dir" && "$game" --script "$dir/run.txt" --data-dir "$dir/data" --time-source "$url" >"$dir/game.log" 2>&1); then
  echo "$me: the test panel was there in normal play" >&2
  exit 1
fi
grep -q 'no screen layout named "TestMode"' "$dir/game.log" ||
  { echo "$me: normal play failed for another reason:" >&2; tail -n 3 "$dir/game.log" >&2; exit 1; }
echo "screenshots in $out/en and $out/ko"
