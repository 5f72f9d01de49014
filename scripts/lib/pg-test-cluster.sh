# A throwaway PostgreSQL cluster for the games service's tests: initdb in a temporary folder,
# listening on a loopback port only, run as an unprivileged user (nobody when we are root), and
# removed again by bw_pg_stop. Source this file; bw_pg_start exports BW_TEST_POSTGRES.

bw_pg_bin() {
  local dir
  for dir in /usr/lib/postgresql/*/bin; do
    [ -x "$dir/initdb" ] && { echo "$dir"; return 0; }
  done
  return 1
}

# Runs a command as the cluster's owner.
bw_pg_as_owner() {
  if [ "$(id -u)" = 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

bw_pg_start() {
  local bin port tries=0
  bin="$(bw_pg_bin)" || { echo "pg-test-cluster: PostgreSQL's initdb is not installed" >&2; return 1; }
  BW_PG_DIR="$(mktemp -d "${TMPDIR:-/tmp}/bw-pg.XXXXXX")"
  [ "$(id -u)" = 0 ] && chown nobody "$BW_PG_DIR"
  if ! bw_pg_as_owner "$bin/initdb" -D "$BW_PG_DIR/data" -U bw --auth=trust -E UTF8 --locale=C.UTF-8 \
       >"$BW_PG_DIR/initdb.log" 2>&1; then
    echo "pg-test-cluster: initdb failed:" >&2; tail -5 "$BW_PG_DIR/initdb.log" >&2; return 1
  fi
  while [ $tries -lt 20 ]; do
    port=$((20000 + RANDOM % 40000)); tries=$((tries + 1))
    if bw_pg_as_owner "$bin/pg_ctl" -D "$BW_PG_DIR/data" -l "$BW_PG_DIR/server.log" -w -t 30 \
         -o "-c listen_addresses=127.0.0.1 -p $port -k $BW_PG_DIR -c fsync=off -c max_connections=300" \
         start >/dev/null 2>&1; then
      export BW_TEST_POSTGRES="postgresql://bw@127.0.0.1:$port/postgres"
      export BW_PG_PORT=$port
      echo "pg-test-cluster: PostgreSQL on 127.0.0.1:$port ($BW_PG_DIR)"
      return 0
    fi
  done
  echo "pg-test-cluster: the server did not start:" >&2; tail -5 "$BW_PG_DIR/server.log" >&2
  return 1
}

bw_pg_stop() {
  [ -n "${BW_PG_DIR:-}" ] || return 0
  local bin; bin="$(bw_pg_bin)" || return 0
  bw_pg_as_owner "$bin/pg_ctl" -D "$BW_PG_DIR/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$BW_PG_DIR"
  unset BW_PG_DIR BW_TEST_POSTGRES BW_PG_PORT
}
