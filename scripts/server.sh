#!/usr/bin/env bash
# bash scripts/server.sh DIR [PORT [SERVER_OPTION...]]
# Runs a leaderboard server for the game on this machine: the first time it
# sets up a PostgreSQL 15 cluster in DIR (run as an unprivileged user, reached
# only through a Unix socket inside DIR) and an administrator token; then it
# starts the cluster and zarbolt-server on 127.0.0.1:PORT (8642 unless given),
# prints the URL to give the game, and stops both cleanly on Ctrl+C. Options
# after the port go to zarbolt-server (e.g. --register-burst 20).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ]; then
  echo "usage: bash scripts/server.sh DIR [PORT [SERVER_OPTION...]]" >&2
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

"${as_user[@]}" "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/postgres.log" -w -t 60 \
  -o "-k $dir -c listen_addresses='' -c unix_socket_permissions=0700" start >/dev/null ||
  { echo "server.sh: PostgreSQL did not start, see $dir/postgres.log" >&2; exit 1; }
stop_db() { "${as_user[@]}" "$pgbin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true; }
trap stop_db EXIT

# The server reaches the socket as root; the cluster's own user may always connect.
conninfo="host=$dir port=5432 user=zarbolt dbname=postgres"
rm -f "$dir/server.out"
"$server" --db "$conninfo" --listen "127.0.0.1:$port" --admin-token-file "$token_file" "${extra[@]}" \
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
echo "server.sh: Ctrl+C stops the server and the database"
wait "$server_pid" || true
