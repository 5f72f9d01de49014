#!/usr/bin/env bash
# Runs brambleway-server as a player would: help, bad arguments, one request, stop signals.
set -u
server="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$server" --help | grep -q "usage: brambleway-server" || fail "--help prints no usage"
"$server" --port 70000 2>/dev/null; [ $? -eq 2 ] || fail "a bad port must exit 2"
"$server" --nonsense 2>&1 | grep -q "unknown argument" || fail "a bad argument is not named"

for sig in TERM INT; do
  out=$(mktemp)
  "$server" --host 127.0.0.1 --port 0 >"$out" 2>&1 &
  pid=$!
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\)\/.*/\1/p' "$out")
    [ -n "$port" ] && break
    sleep 0.05
  done
  [ -n "$port" ] || { kill -KILL $pid; fail "the server did not report its port"; }
  exec 3<>"/dev/tcp/127.0.0.1/$port" || fail "cannot connect to port $port"
  printf 'GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
  reply=$(cat <&3)
  exec 3>&-
  grep -q "^Date: [A-Z][a-z][a-z], [0-9][0-9] [A-Z][a-z][a-z] [0-9]\{4\} [0-9:]\{8\} GMT" <<<"$reply" ||
    fail "no IMF-fixdate Date header in: $reply"
  grep -q '"service":"brambleway","status":"ok"' <<<"$reply" || fail "no status body in: $reply"
  kill -$sig $pid
  wait $pid
  rc=$?
  [ $rc -eq 0 ] || fail "SIG$sig: exit status $rc, not 0"
  grep -q "stopping (SIG$sig)" "$out" || fail "SIG$sig: no stop message"
  rm -f "$out"
done
echo "ok"
