#!/usr/bin/env bash
# bash scripts/check-package.sh [--fresh]
# Checks the packages scripts/package.sh left in build/ the way a player and an
# administrator meet them: in a fresh Debian 12 (debootstrap, minbase) it
# installs the game with apt-get, sees that no compiler came along, runs lintian,
# desktop-file-validate and appstreamcli on what was installed, starts the game
# as an ordinary user from their home folder under Xvfb until its main menu
# shows, looks where it wrote its files, reads its manual page; then installs
# the server package, starts the server as its unit would and seeds it.
# Prints PASS or FAIL per check and ends with "N passed, N failed".
#
# Run as root, by hand (not in CI): the first run downloads Debian (a few
# minutes) and keeps it as a tarball in the work folder, so later runs start
# from a copy of it; --fresh downloads it again. The work folder is
# /var/tmp/zarbolt-check-package, or ZARBOLT_CHECK_DIR; the mirror
# http://deb.debian.org/debian, or ZARBOLT_DEBIAN_MIRROR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${ZARBOLT_CHECK_DIR:-/var/tmp/zarbolt-check-package}
mirror=${ZARBOLT_DEBIAN_MIRROR:-http://deb.debian.org/debian}
base=$work/bookworm-minbase.tar
target=$work/root
fresh=false
[ "${1:-}" = --fresh ] && fresh=true

[ "$(id -u)" -eq 0 ] || { echo "check-package: run as root (debootstrap and chroot)" >&2; exit 2; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "${ZARBOLT_PACKAGE_BUILD_DIR:-$root/build-package}/CMakeCache.txt" 2>/dev/null || true)
arch=$(dpkg --print-architecture)
game_deb=$root/build/zarbolt_${version}_${arch}.deb
server_deb=$root/build/zarbolt-server_${version}_${arch}.deb
for deb in "$game_deb" "$server_deb"; do
  [ -n "$version" ] && [ -f "$deb" ] || { echo "check-package: no $deb (run bash scripts/package.sh)" >&2; exit 2; }
done
if ! command -v debootstrap >/dev/null; then
  echo "check-package: installing debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >/dev/null
fi

passed=0 failed=0
pass() { passed=$((passed + 1)); printf 'PASS  %s\n' "$1"; }
fail() { failed=$((failed + 1)); printf 'FAIL  %s\n' "$1"; [ -z "${2:-}" ] || printf '%s\n' "$2" | sed 's/^/      /' | head -n 40; }
in_root() { chroot "$target" "$@"; }

# Everything started in the new system is ended by its id; then the mounts go.
started=()
cleanup() {
  set +e
  for pid in "${started[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null; done
  sleep 1
  for pid in "${started[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null; done
  if [ -f "$target/var/lib/postgresql/15/main/postmaster.pid" ]; then
    in_root pg_ctlcluster 15 main stop -m fast >/dev/null 2>&1
  fi
  for m in dev/shm dev/pts dev proc; do
    mountpoint -q "$target/$m" && umount "$target/$m"
  done
}
trap cleanup EXIT

# A fresh Debian 12, from the kept download.
mkdir -p "$work"
if $fresh || [ ! -s "$base" ]; then
  echo "check-package: downloading Debian 12 (minbase) from $mirror"
  rm -rf "$work/bootstrap"
  debootstrap --variant=minbase bookworm "$work/bootstrap" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { echo "check-package: debootstrap failed, see $work/debootstrap.log" >&2; exit 1; }
  tar -C "$work/bootstrap" -cf "$base.new" . && mv "$base.new" "$base"
  rm -rf "$work/bootstrap"
fi
# A folder left by a run that was killed may still hold the machine's /dev:
# never remove through a mount.
for m in dev/shm dev/pts dev proc; do
  if mountpoint -q "$target/$m" 2>/dev/null; then umount "$target/$m" || umount -l "$target/$m"; fi
done
if grep -q " $target/" /proc/mounts; then
  echo "check-package: something is still mounted below $target; unmount it first" >&2
  exit 1
fi
rm -rf --one-file-system "$target"
mkdir -p "$target"
tar -C "$target" -xf "$base"
cat >"$target/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb ${mirror%/debian}/debian-security bookworm-security main
EOF
cp /etc/resolv.conf "$target/etc/resolv.conf"
# Services are not started inside the check (PostgreSQL is, by hand, later).
printf '#!/bin/sh\nexit 101\n' >"$target/usr/sbin/policy-rc.d"
chmod 755 "$target/usr/sbin/policy-rc.d"
mount -t proc proc "$target/proc"
mount --bind /dev "$target/dev"
mount --bind /dev/pts "$target/dev/pts"
mount --bind /dev/shm "$target/dev/shm"
mkdir -p "$target/tmp/debs"
cp "$game_deb" "$server_deb" "$target/tmp/debs/"
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
in_root apt-get update -q >"$work/apt.log" 2>&1 || { echo "check-package: apt-get update failed, see $work/apt.log" >&2; exit 1; }
before=$(in_root dpkg-query -W -f='${Package}\n' | wc -l)

# From here on every check runs, whatever the ones before found.
set +e

# The player's installation: apt-get brings the libraries and nothing to build with.
if in_root apt-get install -y -q "/tmp/debs/${game_deb##*/}" >"$work/install-game.log" 2>&1; then
  after=$(in_root dpkg-query -W -f='${Package}\n' | wc -l)
  pass "apt-get install ./${game_deb##*/} ($((after - before)) packages)"
else
  fail "apt-get install ./${game_deb##*/}" "$(tail -n 20 "$work/install-game.log")"
fi
tools=$(in_root dpkg-query -W -f='${Package}\n' | grep -E '^(gcc|g\+\+|cpp|clang|cmake|make|binutils|build-essential)(-[0-9.]+)?$|-dev$' || true)
compilers=$(for c in cc c++ gcc g++ clang make cmake ld; do in_root sh -c "command -v $c" || true; done)
if [ -z "$tools$compilers" ]; then
  pass "no compiler or build tool installed"
else
  fail "no compiler or build tool installed" "$tools $compilers"
fi

# The tools of the checks themselves, after that count.
if ! in_root apt-get install -y -q --no-install-recommends lintian desktop-file-utils appstream man-db \
  xvfb xauth xdotool imagemagick >"$work/install-tools.log" 2>&1; then
  echo "check-package: installing the checks' tools failed, see $work/install-tools.log" >&2
  exit 1
fi

report=$(in_root lintian /tmp/debs/"${game_deb##*/}" /tmp/debs/"${server_deb##*/}" 2>&1 || true)
if ! grep -q '^E:' <<<"$report"; then
  pass "lintian: no error ($(grep -c '^W:' <<<"$report" || true) warnings)"
else
  fail "lintian: no error" "$(grep '^E:' <<<"$report")"
fi
grep -E '^W:' <<<"$report" | sed 's/^/      /' || true

desktop=$(in_root dpkg -L zarbolt | grep '^/usr/share/applications/.*\.desktop$')
if [ -n "$desktop" ] && out=$(in_root desktop-file-validate "$desktop" 2>&1); then
  pass "desktop-file-validate $desktop${out:+ ($out)}"
else
  fail "desktop-file-validate ${desktop:-(no desktop entry)}" "${out:-}"
fi
metainfo=$(in_root dpkg -L zarbolt | grep '^/usr/share/metainfo/.*\.xml$')
if [ -n "$metainfo" ] && out=$(in_root appstreamcli validate --no-net "$metainfo" 2>&1); then
  pass "appstreamcli validate $metainfo"
else
  fail "appstreamcli validate ${metainfo:-(no metainfo)}" "${out:-}"
fi

# The player: an ordinary user who starts "zarbolt" from a login shell in their
# home folder. Xvfb at 1280 x 720, so that a first start opens the game window
# at that size, where the main menu's white "Play" stands at (1000, 285).
in_root useradd -m -s /bin/bash player
exec 3< <(exec chroot "$target" Xvfb -displayfd 1 -screen 0 1280x720x24 -nolisten tcp 2>"$work/xvfb.log")
xvfb_pid=$!
started+=("$xvfb_pid")
read -r -t 30 display <&3 || display=
play_brightness() {
  in_root import -display ":$display" -window root -crop 95x40+1000+285 +repage -colorspace gray \
    -format '%[fx:maxima]' info: 2>/dev/null || echo 0
}
menu=false
if [ -n "$display" ]; then
  # su -l: a login shell's PATH (with /usr/games) and the home folder as working folder.
  DISPLAY=:$display ALSOFT_DRIVERS=null setsid chroot "$target" su -l player -w DISPLAY,ALSOFT_DRIVERS -c zarbolt \
    >"$work/game.log" 2>&1 </dev/null &
  game_pid=$!
  started+=("$game_pid")
  for _ in $(seq 240); do
    kill -0 "$game_pid" 2>/dev/null || break
    if awk -v b="$(play_brightness)" 'BEGIN { exit !(b >= 0.9) }'; then menu=true; break; fi
    sleep 0.5
  done
fi
if $menu; then
  pass "the game reaches its main menu (player, from ~, Xvfb :$display)"
  DISPLAY=:$display in_root xdotool key Escape  # closes the game from the main menu
  code=timeout
  for _ in $(seq 100); do
    if ! kill -0 "$game_pid" 2>/dev/null; then wait "$game_pid" && code=0 || code=$?; break; fi
    sleep 0.1
  done
  if [ "$code" = 0 ]; then pass "Escape in the main menu ends the game with 0"; else fail "Escape in the main menu ends the game with 0" "status: $code"; fi
else
  fail "the game reaches its main menu (player, from ~, Xvfb :${display:-none})" "$(tail -n 20 "$work/game.log")"
fi
home=$target/home/player
saves=$(ls -A "$home/.local/share/zarbolt" 2>/dev/null | tr '\n' ' ')
stray=$(cd "$home" && ls -A | grep -vxE '\.(local|cache|bash_logout|bashrc|profile|config)' | tr '\n' ' ' || true)
if [ -n "$saves" ] && [ -z "$stray" ]; then
  pass "the game keeps its files in ~/.local/share/zarbolt ($saves)"
else
  fail "the game keeps its files in ~/.local/share/zarbolt" "there: ${saves:-nothing}; in ~ besides: ${stray:-nothing}"
fi
kill -TERM -- "-$xvfb_pid" 2>/dev/null || kill -TERM "$xvfb_pid" 2>/dev/null || true

page=$(in_root env MANPAGER=cat MANWIDTH=80 man zarbolt 2>&1 || true)
if grep -q "programming puzzles" <<<"$page"; then
  pass "man zarbolt shows the page"
else
  fail "man zarbolt shows the page" "$page"
fi
missing=$(for p in zarbolt-check zarbolt-platform; do in_root man -w "$p" >/dev/null 2>&1 || echo "$p"; done)
if [ -z "$missing" ]; then pass "man zarbolt-check, man zarbolt-platform"; else fail "manual pages of the tools" "missing: $missing"; fi

# The administrator: the server package with its recommended PostgreSQL.
if in_root apt-get install -y -q "/tmp/debs/${server_deb##*/}" >"$work/install-server.log" 2>&1; then
  pass "apt-get install ./${server_deb##*/} (with PostgreSQL)"
else
  fail "apt-get install ./${server_deb##*/}" "$(tail -n 20 "$work/install-server.log")"
fi
token=$(in_root stat -c '%U:%G %a' /etc/zarbolt-server/admin.token 2>/dev/null || true)
if in_root getent passwd zarbolt >/dev/null && [ "$token" = "zarbolt:zarbolt 600" ]; then
  pass "system user zarbolt and its admin token (zarbolt:zarbolt 600)"
else
  fail "system user zarbolt and its admin token" "token: ${token:-missing}"
fi
page=$(in_root env MANPAGER=cat MANWIDTH=80 man 8 zarbolt-server 2>&1 || true)
if grep -q "leaderboard server" <<<"$page"; then pass "man 8 zarbolt-server shows the page"; else fail "man 8 zarbolt-server shows the page" "$page"; fi

# The database as the manual page says, on the socket only (the check shares
# the machine's network), then the server as the unit starts it, on a free port.
cluster=/etc/postgresql/15/main
served=false
if in_root test -f "$cluster/postgresql.conf"; then
  echo "listen_addresses = ''" >>"$target$cluster/postgresql.conf"
  in_root pg_ctlcluster 15 main start >"$work/postgres.log" 2>&1 || true
  in_root runuser -u postgres -- createuser zarbolt >/dev/null 2>&1 || true
  in_root runuser -u postgres -- createdb -O zarbolt zarbolt >/dev/null 2>&1 || true
  setsid chroot "$target" runuser -u zarbolt -- sh -c '. /etc/zarbolt-server/zarbolt-server.conf &&
    exec /usr/sbin/zarbolt-server --db "$ZARBOLT_DB" --listen 127.0.0.1:0 \
      --admin-token-file "$ZARBOLT_ADMIN_TOKEN_FILE" $ZARBOLT_SERVER_OPTIONS' \
    >"$work/server.out" 2>"$work/server.log" </dev/null &
  server_pid=$!
  started+=("$server_pid")
  for _ in $(seq 300); do
    grep -q '^listening on ' "$work/server.out" 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  url=$(sed -n 's/^listening on //p' "$work/server.out")
  if [ -n "$url" ]; then
    platform=(in_root /usr/games/zarbolt-platform "$url")
    boards=$("${platform[@]}" boards 2>&1 | grep -cE '^level[0-9]+[a-z]+ [0-9]+$')
    # The token file is read by its owner only: the administrator runs the tool as zarbolt.
    seeded=$(in_root runuser -u zarbolt -- /usr/games/zarbolt-platform "$url" \
      --token /etc/zarbolt-server/admin.token seed-dev \
      --solutions /usr/share/games/zarbolt/solutions 2>&1)
    entries=$("${platform[@]}" entries level0monsters 2>&1 | grep -cE '^[0-9]+ [0-9]+ ')
    if [ "$boards" -eq 126 ] && grep -q '^42 levels seeded' <<<"$seeded" && [ "$entries" -ge 1 ]; then
      served=true
      pass "the server runs from its settings as zarbolt, serves 126 boards, takes the admin's seed-dev"
    else
      fail "the server serves and takes the admin's seed-dev" "boards: $boards; entries: $entries; seed-dev: $(tail -n 3 <<<"$seeded")"
    fi
  fi
fi
$served || [ -n "${url:-}" ] || fail "the server runs from its settings as zarbolt" "$(tail -n 20 "$work/server.log" 2>/dev/null)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
