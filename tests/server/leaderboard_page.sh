#!/usr/bin/env bash
# The leaderboard page in a real browser (headless Chromium): a server with three players'
# scores, the page rendered, its boards read back from the DOM; a screenshot is left in OUT.
set -u
server="$1"
out="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }
browser=$(command -v chromium || true)
[ -n "$browser" ] || { echo "SKIP: no chromium"; exit 0; }
mkdir -p "$out"
data=$(mktemp -d)
log="$out/server.log"
"$server" --port 0 --data-dir "$data" >"$log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$data"' EXIT
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\)\/.*/\1/p' "$log")
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || fail "the server did not report its port"
url="http://127.0.0.1:$port"
post() {  # name, then a score for each of the three boards
  local account token
  account=$(curl -s -X POST -H 'Content-Type: application/json' -d "{\"displayName\":\"$1\"}" "$url/v1/accounts")
  token=$(jq -r .token <<<"$account")
  [ ${#token} -eq 43 ] || fail "no token in: $account"
  local i=2
  for board in leaderboard_total_magic_power leaderboard_highest_devildom_stage leaderboard_highest_portal_stage; do
    curl -sf -o /dev/null -X POST -H "Authorization: Bearer $token" -d "{\"score\":${!i}}" \
      "$url/v1/leaderboards/$board/scores" || fail "posting for $1 failed"
    i=$((i + 1))
  done
}
post "마법사" 15 120 33
post "Bram" 22 7 33
post "<i>tag</i>" 9 300 2
dom=$(timeout 60 "$browser" --headless=new --no-sandbox --disable-gpu --no-first-run \
  --virtual-time-budget=5000 --dump-dom "$url/" 2>/dev/null)
timeout 60 "$browser" --headless=new --no-sandbox --disable-gpu --no-first-run \
  --virtual-time-budget=5000 --window-size=1200,700 --screenshot="$out/leaderboard.png" "$url/" \
  >/dev/null 2>&1
# Each board's rows in rank order, names shown as text (the tag stays visible, not markup).
rows=$(sed 's/<tr/\n<tr/g' <<<"$dom" | grep -o '<td class="rank">[0-9]*</td><td class="name">[^<]*\(&lt;[^<]*\)*</td><td class="score">[0-9]*</td>' |
  sed 's/<[^>]*>/ /g; s/  */ /g; s/^ //; s/ $//')
expected="1 Bram 22
2 마법사 15
3 &lt;i&gt;tag&lt;/i&gt; 9
1 &lt;i&gt;tag&lt;/i&gt; 300
2 마법사 120
3 Bram 7
1 마법사 33
1 Bram 33
3 &lt;i&gt;tag&lt;/i&gt; 2"
[ "$rows" = "$expected" ] || fail "the boards read: $rows"
grep -q "<i>tag</i>" <<<"$dom" && fail "a display name became markup"
[ -s "$out/leaderboard.png" ] || fail "no screenshot"
echo "ok"
