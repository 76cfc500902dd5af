#!/usr/bin/env bash
# bash scripts/server.sh [--replica] DIR [PORT [SERVER_OPTION...]]
# Runs a leaderboard server for the game on this machine: the first time it
# sets up a PostgreSQL 15 cluster in DIR (run as an unprivileged user, reached
# only through a Unix socket inside DIR) and an administrator token; then it
# starts the cluster and zarbolt-server on 127.0.0.1:PORT (8642 unless given),
# prints the URL to give the game, and stops both cleanly on Ctrl+C. Options
# after the port go to zarbolt-server (e.g. --register-burst 20).
# --replica also keeps a streaming standby of the cluster in DIR/standby (made
# with pg_basebackup the first time, fed through a replication slot, its
# socket in DIR/standby-socket) and sends the server's board reads to it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
replica=no
if [ "${1:-}" = --replica ]; then
  replica=yes
  shift
fi
if [ $# -lt 1 ]; then
  echo "usage: bash scripts/server.sh [--replica] DIR [PORT [SERVER_OPTION...]]" >&2
  exit 2
fi
port=${2:-8642}
extra=("${@:3}")
case $port in ''|*[!0-9]*) echo "server.sh: the port is a number" >&2; exit 2;; esac
pgbin=/usr/lib/postgresql/15/bin
build=${ZARBOLT_BUILD_DIR:-$root/build}
server=$build/zarbolt-server
[ -x "$pgbin/initdb" ] || { echo "server.sh: no PostgreSQL 15 (run bash scripts/setup.sh)" >&2; exit 1; }
[ -x "$server" ] || { echo "server.sh: no $server (run bash scripts/build.sh)" >&2; exit 1; }

mkdir -p "$1"
dir=$(cd "$1" && pwd)
# PostgreSQL will not run as root: then the cluster belongs to "nobody".
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$dir"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 700 "$dir"
if [ ! -f "$dir/data/PG_VERSION" ]; then
  echo "server.sh: creating the database cluster in $dir/data"
  "${as_user[@]}" "$pgbin/initdb" -D "$dir/data" -U zarbolt --auth=trust -E UTF8 >"$dir/initdb.log" 2>&1 ||
    { echo "server.sh: initdb failed, see $dir/initdb.log" >&2; exit 1; }
fi
# The administrator's token, readable by this user only.
token_file=$dir/admin.token
if [ ! -f "$token_file" ]; then
  (umask 077 && od -An -tx1 -N32 /dev/urandom | tr -d ' \n' >"$token_file" && echo >>"$token_file")
fi

# A standby gone for good must not fill the disk with the WAL kept for it.
primary_options="-k $dir -c listen_addresses='' -c unix_socket_permissions=0700"
[ $replica = yes ] && primary_options+=" -c max_slot_wal_keep_size=2GB"
"${as_user[@]}" "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/postgres.log" -w -t 60 -o "$primary_options" start >/dev/null ||
  { echo "server.sh: PostgreSQL did not start, see $dir/postgres.log" >&2; exit 1; }
stop_db() {
  if [ $replica = yes ]; then
    "${as_user[@]}" "$pgbin/pg_ctl" -D "$dir/standby" -m fast -w stop >/dev/null 2>&1 || true
  fi
  "${as_user[@]}" "$pgbin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
}
trap stop_db EXIT

read_db=()
if [ $replica = yes ]; then
  standby_socket=$dir/standby-socket
  mkdir -p "$standby_socket"
  [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$standby_socket"
  chmod 700 "$standby_socket"
  if [ ! -f "$dir/standby/PG_VERSION" ]; then
    echo "server.sh: copying the cluster into the standby $dir/standby"
    rm -rf "$dir/standby"
    # A slot left by an earlier standby would keep its WAL for ever: start afresh.
    "${as_user[@]}" "$pgbin/psql" -h "$dir" -U zarbolt -d postgres -qAt -c \
      "SELECT pg_drop_replication_slot(slot_name) FROM pg_replication_slots WHERE slot_name = 'zarbolt_standby'" \
      >/dev/null
    "${as_user[@]}" "$pgbin/pg_basebackup" -D "$dir/standby" -d "host=$dir port=5432 user=zarbolt" \
      -R -C -S zarbolt_standby -X stream -c fast >"$dir/basebackup.log" 2>&1 ||
      { echo "server.sh: pg_basebackup failed, see $dir/basebackup.log" >&2; exit 1; }
  fi
  "${as_user[@]}" "$pgbin/pg_ctl" -D "$dir/standby" -l "$dir/standby.log" -w -t 60 \
    -o "-k $standby_socket -c listen_addresses='' -c unix_socket_permissions=0700" start >/dev/null ||
    { echo "server.sh: the standby did not start, see $dir/standby.log" >&2; exit 1; }
  read_db=(--read-db "host=$standby_socket port=5432 user=zarbolt dbname=postgres")
fi

# The server reaches the socket as root; the cluster's own user may always connect.
conninfo="host=$dir port=5432 user=zarbolt dbname=postgres"
rm -f "$dir/server.out"
"$server" --db "$conninfo" --listen "127.0.0.1:$port" --admin-token-file "$token_file" "${read_db[@]}" "${extra[@]}" \
  >"$dir/server.out" 2>>"$dir/server.log" &
server_pid=$!
trap 'kill -TERM "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; stop_db; exit 0' INT TERM
for _ in $(seq 300); do
  grep -q "^listening on " "$dir/server.out" 2>/dev/null && break
  kill -0 "$server_pid" 2>/dev/null || { echo "server.sh: the server did not start, see $dir/server.log" >&2; exit 1; }
  sleep 0.1
done
url=$(sed -n 's/^listening on //p' "$dir/server.out")
echo "server.sh: the leaderboard server is running at $url; start the game with"
echo "  ZARBOLT_PLATFORM=$url bash scripts/play.sh"
echo "server.sh: administrator's token: $token_file (zarbolt-platform $url --token $token_file seed-dev ...)"
[ $replica = yes ] && echo "server.sh: board reads go to the standby in $dir/standby (log: $dir/standby.log)"
echo "server.sh: Ctrl+C stops the server and the database"
wait "$server_pid" || true
