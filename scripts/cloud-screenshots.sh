#!/usr/bin/env bash
# The cloud save with the real game and the real games service, as a new player would: sign in
# and save from the settings, see the leaderboards, wipe the data folder, sign in again (the
# account is kept outside the data folder) and load the progress back. Screenshots in
# OUTDIR/ko and OUTDIR/en.
#
#   scripts/cloud-screenshots.sh OUTDIR [BUILD_DIR]
set -euo pipefail
out=${1:?usage: cloud-screenshots.sh OUTDIR [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
mkdir -p "$out"
out=$(cd "$out" && pwd)
me=cloud-screenshots
source "$root/scripts/lib/screenshot-run.sh"

fail() { echo "$me: $*" >&2; exit 1; }
level_of() {  # level_of DB: the stored hero level
  sqlite3 "$1" "SELECT value FROM prefs WHERE key='UserInfoDataBase'" >"$dir/level.b64"
  "$tool" save dump "$dir/level.b64" | python3 -c 'import json, sys; print(json.load(sys.stdin)["level"])'
}

for lang in ko en; do
  dir=$out/$lang
  rm -rf "$dir" && mkdir -p "$dir/data"
  # The device's games-service account lives outside the data folder.
  export XDG_CONFIG_HOME=$dir/config
  first_run "$dir"
  db=$dir/data/prefs.sqlite3
  rewrite "$db" UserInfoDataBase python3 -c 'import json, sys; d = json.load(sys.stdin); d["level"] = 42; json.dump(d, sys.stdout)'
  [ "$lang" = en ] && rewrite "$db" UserInfoDataBase sed 's/"language": 23,/"language": 10,/'
  run "$dir" "$root/tests/scripts/cloud_save_run.txt"
  grep -q 'SaveView/RootView/Panel/Id	ID : g' "$dir/save_signed_in.tsv" || fail "$lang: no player id after the sign-in"
  grep -q 'LeaderboardView/RootView/Panel/List/Rows/row:1/Score' "$dir/leaderboard.tsv" ||
    fail "$lang: the leaderboard shows no score"
  [ -s "$XDG_CONFIG_HOME/brambleway/games-account.sqlite3" ] || fail "$lang: the account was not kept"
  [ "$(stat -c %a "$XDG_CONFIG_HOME/brambleway/games-account.sqlite3")" = 600 ] ||
    fail "$lang: the account store is readable by others"

  # Wipe the device's data; a new start has a level-1 hero until the cloud load.
  rm -rf "$dir/data" && mkdir -p "$dir/data"
  first_run "$dir"
  [ "$lang" = en ] && rewrite "$db" UserInfoDataBase sed 's/"language": 23,/"language": 10,/'
  [ "$(level_of "$db")" = 1 ] || fail "$lang: the wiped device is not a new profile"
  run "$dir" "$root/tests/scripts/cloud_load_run.txt"
  [ "$(level_of "$db")" = 42 ] || fail "$lang: the cloud load did not bring level 42 back"
done
echo "$me: screenshots in $out/ko and $out/en"
