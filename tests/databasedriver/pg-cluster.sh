#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the database tests.
#   pg-cluster.sh start DIR [PORT]   new cluster in DIR, server on 127.0.0.1 only (free port when none
#                                    is given; written to DIR/port), database and user for the tests
#   pg-cluster.sh stop DIR           stops the server and removes DIR
# The test user's password is read from TV_PG_PASSWORD, so it never shows on a command line.
# Run as root, the cluster belongs to the postgres system user, as the server refuses to run as root.
set -euo pipefail

PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
DB_NAME=${TV_PG_DATABASE:-tvcalib}
DB_USER=${TV_PG_USER:-tvtest}
cmd=${1:?start or stop}
dir=${2:?cluster folder}
port=${3:-0}

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    (cd / && runuser -u postgres -- "$@")
  else
    "$@"
  fi
}

free_port() {
  /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

stop_cluster() {
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$PGBIN/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
  fi
  rm -rf "$dir"
}

start_cluster() {
  : "${TV_PG_PASSWORD:?TV_PG_PASSWORD must hold the password of the test user}"
  stop_cluster
  mkdir -p "$dir"
  chmod 700 "$dir"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$dir"
  fi
  as_owner "$PGBIN/initdb" -D "$dir/data" -U postgres -E UTF8 --no-locale \
    --auth-local=trust --auth-host=scram-sha-256 >"$dir/initdb.log"
  # A free port can be taken by someone else before the server binds it: try a few.
  local wanted=$port tries=0
  until
    [ "$wanted" = 0 ] && port=$(free_port)
    as_owner "$PGBIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$dir" start >/dev/null
  do
    tries=$((tries + 1))
    if [ "$wanted" != 0 ] || [ "$tries" -ge 3 ]; then
      cat "$dir/server.log" >&2
      exit 1
    fi
  done
  local quoted=${TV_PG_PASSWORD//\'/\'\'}
  as_owner "$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir" -p "$port" -U postgres -d postgres <<SQL
CREATE ROLE $DB_USER LOGIN PASSWORD '$quoted';
CREATE DATABASE $DB_NAME OWNER $DB_USER;
SQL
  echo "$port" | as_owner tee "$dir/port" >/dev/null
  echo "PostgreSQL test cluster in $dir on 127.0.0.1:$port"
}

case "$cmd" in
  start) start_cluster ;;
  stop) stop_cluster ;;
  *) echo "usage: $0 start|stop DIR [PORT]" >&2; exit 2 ;;
esac
