#!/usr/bin/env bash
# Installs the free fonts (SIL Open Font License) that the asset generator
# copies into assets/fonts/. They come from npm at the versions pinned in
# scripts/fonts/package-lock.json; Noto Sans itself comes from Debian's
# fonts-noto-core (scripts/packages/assets.txt).
#
# Shared install folder, read by tools/assets/fonts/fonts.cpp and nothing else:
#   /usr/local/share/zarbolt/fonts-npm/<family>/<File>.ttf  the one weight we use
#   /usr/local/share/zarbolt/fonts-npm/<family>/OFL.txt     its licence
#   /usr/local/share/zarbolt/fonts-npm/installed.lock       copy of the lock it came from
# with <family>/<File> = dosis/Dosis_700Bold, oswald/Oswald_700Bold,
# kalam/Kalam_400Regular, noto-sans-sc/NotoSansSC_700Bold, noto-sans-jp/NotoSansJP_700Bold.
# Only the needed files are kept (the packages hold every weight, ~145 MB).
# Safe to run again: it does nothing when the folder matches the lock.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dest=/usr/local/share/zarbolt/fonts-npm
lock="$here/fonts/package-lock.json"

fonts=(dosis/700Bold/Dosis_700Bold oswald/700Bold/Oswald_700Bold kalam/400Regular/Kalam_400Regular
       noto-sans-sc/700Bold/NotoSansSC_700Bold noto-sans-jp/700Bold/NotoSansJP_700Bold)

complete() {
  cmp -s "$lock" "$dest/installed.lock" || return 1
  for f in "${fonts[@]}"; do
    local family=${f%%/*} file=${f##*/}
    [ -s "$dest/$family/$file.ttf" ] && [ -s "$dest/$family/OFL.txt" ] || return 1
  done
}

if complete; then
  exit 0
fi

# A machine whose Node.js already brings npm (e.g. from another repository)
# cannot also take Debian's npm package, so install it only when it is missing.
if ! command -v npm >/dev/null 2>&1; then
  echo "setup: installing npm"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends npm
fi

echo "setup: installing the game's fonts from npm into $dest"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/fonts/package.json" "$lock" "$work/"
(cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)

staged="$dest.new"
rm -rf "$staged"
for f in "${fonts[@]}"; do
  family=${f%%/*} file=${f##*/}
  pkg="$work/node_modules/@expo-google-fonts/$family"
  mkdir -p "$staged/$family"
  cp "$pkg/${f#*/}.ttf" "$staged/$family/$file.ttf"
  cp "$pkg/LICENSE_FONT" "$staged/$family/OFL.txt"
done
cp "$lock" "$staged/installed.lock"
rm -rf "$dest"
mv "$staged" "$dest"
