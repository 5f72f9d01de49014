#!/usr/bin/env bash
# Installs the build into a temporary prefix, then runs the installed programs as a player
# would from a folder that is neither the source tree nor the build: the tool (a number, a
# short battle), the game headless with a tiny script against the installed time server, and
# both with a bad asset folder (refused with status 2).
#
#   tests/install_run.sh BUILD_DIR
set -u
build=${1:?usage: install_run.sh BUILD_DIR}
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
server_pid=""
trap '[ -n "$server_pid" ] && kill $server_pid 2>/dev/null; rm -rf "$work"' EXIT
prefix=$work/prefix
unset BRAMBLEWAY_ASSETS

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -5 "$work/install.log")"
for f in bin/brambleway bin/brambleway-tool bin/brambleway-server \
         share/brambleway/assets/data share/brambleway/assets/ui \
         share/brambleway/assets/templates share/brambleway/assets/battle/battle.json; do
  [ -e "$prefix/$f" ] || fail "the install has no $f"
done

# Moved after installing: nothing may point back at the install folder, the build or the
# source tree.
mv "$prefix" "$work/moved" && prefix=$work/moved
mkdir -p "$work/elsewhere" && cd "$work/elsewhere"
tool=$prefix/bin/brambleway-tool
game=$prefix/bin/brambleway

"$tool" --help | grep -qxF "assets: $prefix/share/brambleway/assets" ||
  fail "the installed tool does not read the installed assets: $("$tool" --help | tail -1)"
[ "$("$tool" number display 1234567)" = "1.235b" ] || fail "number display: $("$tool" number display 1234567 2>&1)"
out=$("$tool" battle --mode Normal --area Forest --level 1 --stage 1 --seconds 30 --seed 1 2>&1) ||
  fail "the installed tool's battle failed: $out"
grep -q "cleared" <<<"$out" || fail "the installed tool's battle cleared no stage: $out"

"$prefix/bin/brambleway-server" --host 127.0.0.1 --port 0 >"$work/server.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\)\/.*/\1/p' "$work/server.log")
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || fail "the installed time server did not start"
printf 'wait 2\nscreenshot home.png\nquit\n' >script.txt
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --seed 1 --script script.txt \
  --data-dir "$work/data" --time-source "http://127.0.0.1:$port/" >game.log 2>&1 ||
  fail "the installed game failed: $(tail -5 game.log)"
if grep -q "UI layout:\|cannot be read\|not found" game.log; then fail "the installed game: $(cat game.log)"; fi
[ -s "$work/data/prefs.sqlite3" ] || fail "the installed game wrote no save"

# A bad asset folder is refused, never passed over: a missing folder, a folder of something
# else, the same through the environment variable.
mkdir -p "$work/not-assets"
game_args=(--headless --script script.txt --data-dir "$work/data")
for program in "$tool" "$game"; do
  name=$(basename "$program")
  args=(number display 1)
  [ "$name" = brambleway ] && args=("${game_args[@]}")
  for dir in "$work/missing" "$work/not-assets"; do
    out=$("$program" --assets "$dir" "${args[@]}" 2>&1); status=$?
    [ $status -eq 2 ] || fail "$name --assets $dir: status $status, not 2"
    grep -q "^$name: --assets '$dir' is not" <<<"$out" || fail "$name --assets $dir said: $out"
    out=$(BRAMBLEWAY_ASSETS=$dir "$program" "${args[@]}" 2>&1); status=$?
    [ $status -eq 2 ] || fail "$name with BRAMBLEWAY_ASSETS=$dir: status $status, not 2"
    grep -q "BRAMBLEWAY_ASSETS '$dir' is not" <<<"$out" || fail "$name with a bad variable said: $out"
  done
done
echo "installed copy runs from $work/elsewhere"
