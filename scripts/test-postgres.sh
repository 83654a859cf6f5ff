#!/usr/bin/env bash
# Starts a throw-away PostgreSQL server on 127.0.0.1 for the test run (its own data folder and port),
# or stops it again. Usage:  test-postgres.sh start STATE_DIR   |   test-postgres.sh stop STATE_DIR
# "start" writes STATE_DIR/env with the variables the tests read (server address and the password of
# the test user "sa"; the password travels in that file and the environment, never on a command line).
set -euo pipefail
action=$1
state=$2
pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$pgbin" ] || { echo "PostgreSQL server binaries not found" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$action" in
start)
  mkdir -p "$state"
  chmod 755 "$state"
  [ "$(id -u)" -eq 0 ] && chown postgres "$state"
  as_owner "$pgbin/initdb" -D "$state/data" -U postgres -E UTF8 --locale=C.UTF-8 \
    --auth-local=trust --auth-host=scram-sha-256 >"$state/initdb.log" 2>&1
  port=""
  for candidate in $(seq 55432 55480); do
    if as_owner "$pgbin/pg_ctl" -D "$state/data" -l "$state/server.log" -w -t 30 \
         -o "-p $candidate -k $state -c listen_addresses=127.0.0.1 -c max_connections=200 -c fsync=off" \
         start >/dev/null 2>&1; then
      port=$candidate; break
    fi
  done
  [ -n "$port" ] || { echo "could not start PostgreSQL"; cat "$state/server.log" >&2; exit 1; }
  password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
  as_owner "$pgbin/psql" -q -h "$state" -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 \
    -v pw="$password" >/dev/null <<'SQL'
create role sa login superuser password :'pw';
SQL
  umask 077
  {
    echo "export MERIDEX_TEST_PG=127.0.0.1:$port"
    echo "export MERIDEX_TEST_PG_PASS=$password"
  } >"$state/env"
  echo "PostgreSQL for the tests runs on 127.0.0.1:$port"
  ;;
stop)
  if [ -d "$state/data" ]; then
    as_owner "$pgbin/pg_ctl" -D "$state/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$state"
  ;;
esac
