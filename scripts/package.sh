#!/usr/bin/env bash
# Builds the Debian packages of the game and of its leaderboard server:
#   build/zarbolt_<version>_<arch>.deb         the game, its two tools and its data
#   build/zarbolt-server_<version>_<arch>.deb  the server as a systemd service
# from a Release build of its own (build-package/, or ZARBOLT_PACKAGE_BUILD_DIR)
# through the install rules of cmake/parts/98-install.cmake, then runs lintian
# on both. The version is the project's CMake version; the dependencies come
# from the programs (dpkg-shlibdeps). The same commit gives the same files: dates
# come from the commit (SOURCE_DATE_EPOCH).
# ZARBOLT_MAINTAINER overrides the packages' Maintainer field.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARBOLT_PACKAGE_BUILD_DIR:-$root/build-package}
out=$root/build
maintainer=${ZARBOLT_MAINTAINER:-"Zarbolt developers <zarbolt@users.noreply.github.com>"}
packaging=$root/packaging

# What packaging alone needs; the build's own needs come from setup.sh.
tools=(dpkg-dev binutils lintian)
missing=()
for pkg in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "package: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
bash "$root/scripts/setup.sh"

SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH
commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
first_year=$(git -C "$root" log --max-parents=0 --format=%cd --date=format:%Y 2>/dev/null | sort | head -n 1 || true)
last_year=$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y)
years=${first_year:-$last_year}
[ "$years" = "$last_year" ] || years="$years-$last_year"

# Debian's hardening flags; no -g, as the programs are stripped.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cflags=$(echo "$cflags" | sed -e 's/ -g / /; s/^-g //; s/ -O2 / /')
ldflags=$(dpkg-buildflags --get LDFLAGS)
echo "package: building the Release programs and assets in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZARBOLT_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  "-DCMAKE_CXX_FLAGS=$cflags" "-DCMAKE_C_FLAGS=$cflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
  -DZARBOLT_SYSTEM_NOTO_SANS_BOLD=/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf >/dev/null
cmake --build "$build" -j "$(nproc)" --target zarbolt zarbolt-check zarbolt-platform zarbolt-server zarbolt_assets

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
[ -n "$version" ] || { echo "package: no project version in $build/CMakeCache.txt" >&2; exit 1; }
mkdir -p "$out"

# The libraries the programs need, as a Depends list (dpkg-shlibdeps wants a
# debian/control to stand in).
shlib_depends() {
  local work
  work=$(mktemp -d)
  mkdir "$work/debian"
  printf 'Source: zarbolt\n\nPackage: zarbolt\nArchitecture: any\n' >"$work/debian/control"
  (cd "$work" && dpkg-shlibdeps -O "$@") | sed -n 's/^shlibs:Depends=//p'
  rm -rf "$work"
}

# Installed-Size as dpkg counts it: KiB per file, rounded up, one per other entry.
installed_size() {
  (cd "$1" && find . -path ./DEBIAN -prune -o ! -path . -printf '%y %s\n') |
    awk '{ total += ($1 == "f") ? int(($2 + 1023) / 1024) : 1 } END { print total }'
}

# stage_package NAME COMPONENT: a fresh staging folder with the component installed.
stage_package() {
  local stage=$build/deb/$1
  rm -rf "$stage"
  DESTDIR=$stage cmake --install "$build" --component "$2" >/dev/null
  echo "$stage"
}

# finish_package NAME STAGE CONTROL_FIELDS...: Debian's finishing touches, then the .deb.
finish_package() {
  local name=$1 stage=$2
  shift 2
  local doc=$stage/usr/share/doc/$name dir programs=()
  for dir in "$stage/usr/games" "$stage/usr/sbin"; do
    [ -d "$dir" ] && mapfile -t -O "${#programs[@]}" programs < <(find "$dir" -type f | sort)
  done
  # Stripped programs, compressed manual pages, the copyright and changelog.
  strip --remove-section=.comment --remove-section=.note --strip-unneeded "${programs[@]}"
  find "$stage/usr/share/man" -type f -name '*.[0-9]' -exec gzip -9n {} +
  mkdir -p "$doc"
  if [ "$name" = zarbolt ]; then
    bash "$packaging/debian/copyright.sh" "$name" "$years" "$maintainer" \
      "$stage/usr/share/games/zarbolt/assets/fonts" "$root/scripts/fonts/package.json" >"$doc/copyright"
  else
    bash "$packaging/debian/copyright.sh" "$name" "$years" "$maintainer" >"$doc/copyright"
  fi
  {
    echo "$name ($version) unstable; urgency=medium"
    echo
    echo "  * Built from the Zarbolt sources at commit $commit."
    echo
    echo " -- $maintainer  $(LC_ALL=C date -u -R -d "@$SOURCE_DATE_EPOCH")"
  } | gzip -9n >"$doc/changelog.gz"

  # Control files: the fields, the maintainer scripts and conffiles of packaging/server/.
  mkdir -p "$stage/DEBIAN"
  local depends
  depends=$(shlib_depends "${programs[@]}")
  {
    echo "Package: $name"
    echo "Version: $version"
    echo "Architecture: $arch"
    echo "Maintainer: $maintainer"
    echo "Installed-Size: $(installed_size "$stage")"
    for field in "$@"; do echo "${field//@SHLIBS@/$depends}"; done
  } >"$stage/DEBIAN/control"
  if [ "$name" = zarbolt-server ]; then
    cp "$packaging/server/conffiles" "$packaging/server/postinst" "$packaging/server/prerm" \
      "$packaging/server/postrm" "$stage/DEBIAN/"
  fi
  (cd "$stage" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | sort -z | xargs -0 md5sum) \
    >"$stage/DEBIAN/md5sums"

  # Modes as dpkg expects them, whatever the umask was; dates from the commit.
  find "$stage" -type d -exec chmod 0755 {} +
  find "$stage" -type f -exec chmod 0644 {} +
  chmod 0755 "${programs[@]}"
  for script in postinst prerm postrm; do
    [ -f "$stage/DEBIAN/$script" ] && chmod 0755 "$stage/DEBIAN/$script"
  done
  find "$stage" -newermt "@$SOURCE_DATE_EPOCH" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

  local deb=$out/${name}_${version}_${arch}.deb
  dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
  echo "package: $deb ($(du -h "$deb" | cut -f1), installs $(installed_size "$stage") KiB)"
}

game=$(stage_package zarbolt game)
finish_package zarbolt "$game" \
  "Section: games" \
  "Priority: optional" \
  "Depends: @SHLIBS@, fonts-noto-core" \
  "Description: programming puzzle game with monsters on an isometric grid" \
  " Zarbolt is a programming puzzle game. In each of its 42 levels you build a" \
  " small program by placing monsters on a grid of 7 by 4 cells: a cursor walks" \
  " it like the instruction pointer of a stack language, and each monster it" \
  " meets acts on cans of numbers, which end with the eater, who checks that" \
  " every can is the one it asked for." \
  " ." \
  " Solutions are scored by monsters placed, tiles visited and moves made, and" \
  " a winning run can be saved as an animated GIF. The package also holds" \
  " zarbolt-check, which runs boards from the command line, and" \
  " zarbolt-platform, which administers leaderboards."

server=$(stage_package zarbolt-server server)
finish_package zarbolt-server "$server" \
  "Section: games" \
  "Priority: optional" \
  "Depends: @SHLIBS@, adduser" \
  "Recommends: postgresql" \
  "Description: shared leaderboard server for the game Zarbolt" \
  " zarbolt-server keeps Zarbolt's leaderboards, accounts, friends and" \
  " achievements in a PostgreSQL database and serves them to the game over" \
  " HTTP. It scores every upload again with the game's own runner before" \
  " storing it." \
  " ." \
  " The package runs it as a hardened systemd service under its own system" \
  " user, with its settings in /etc/zarbolt-server/zarbolt-server.conf."

# Errors fail the packaging; warnings and notes are shown.
echo "package: lintian"
status=0
report=$(lintian --fail-on error "$out/zarbolt_${version}_${arch}.deb" \
  "$out/zarbolt-server_${version}_${arch}.deb" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$report" || true
if [ "$status" -ne 0 ]; then
  echo "package: lintian found errors in the packages" >&2
  exit 1
fi
