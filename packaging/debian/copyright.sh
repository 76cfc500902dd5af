#!/usr/bin/env bash
# copyright.sh PACKAGE YEARS CONTACT [FONTS_DIR FONTS_PACKAGE_JSON]: prints
# the machine-readable copyright file of the package "zarbolt" or
# "zarbolt-server". The fonts' holders and their licence text come from the
# licence files the asset generator copied beside each font (from the npm
# packages and Debian's fonts-noto-core); the Expat text from Debian's
# nlohmann-json3-dev, one of the two header-only libraries built in.
set -euo pipefail
package=$1 years=$2 contact=$3 fonts=${4:-} package_json=${5:-}
expat_source=/usr/share/doc/nlohmann-json3-dev/copyright

# A licence text as a copyright file's continuation lines.
indent() { tr -d '\r' | sed -e 's/[[:space:]]*$//' -e 's/^$/./' -e 's/^/ /'; }
# "Copyright 2011 The Dosis Project Authors (...)" -> "2011 The Dosis Project Authors (...)"
holder() { head -n 1 "$1" | tr -d '\r' | sed -E 's/^Copyright( \(c\))? //'; }
npm_version() { sed -n "s|.*\"@expo-google-fonts/$1\": *\"\([^\"]*\)\".*|\1|p" "$package_json"; }

cat <<HEAD
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Zarbolt
Upstream-Contact: $contact
Comment: The game's code, pictures, sounds, music and texts are the Zarbolt
 developers' own work; its pictures and sounds are drawn and synthesised by
 its own asset generator. The programs are built with the header-only
 libraries cpp-httplib (Copyright 2012 Yuji Hirose) and nlohmann/json
 (Copyright 2013-2022 Niels Lohmann), both under the Expat licence below.

Files: *
Copyright: $years The Zarbolt developers
License: UNLICENSED
 The Zarbolt developers have not published a licence for the game yet: all
 rights reserved.
HEAD

if [ "$package" = zarbolt ]; then
for font in Dosis:dosis:Dosis-Bold.ttf Oswald:oswald:Oswald-Bold.ttf Kalam:kalam:Kalam-Regular.ttf \
            NotoSansSC:noto-sans-sc:NotoSansSC-Bold.otf NotoSansJP:noto-sans-jp:NotoSansJP-Bold.otf; do
  IFS=: read -r name npm file <<<"$font"
  licence=$fonts/$name-OFL.txt
  [ -s "$licence" ] || { echo "copyright.sh: no $licence" >&2; exit 1; }
  cat <<FONT

Files: usr/share/games/zarbolt/assets/fonts/$file
 usr/share/games/zarbolt/assets/fonts/$name-OFL.txt
Copyright: $(holder "$licence")
License: OFL-1.1
Comment: From the npm package @expo-google-fonts/$npm $(npm_version "$npm").
FONT
done

cat <<NOTO

Files: usr/share/games/zarbolt/assets/fonts/NotoSans-Bold.ttf
 usr/share/games/zarbolt/assets/fonts/NotoSans-OFL.txt
Copyright: 2010, 2012-2020 Google Inc.
 2015-2020 Google LLC.
License: OFL-1.1
Comment: The font is Debian's fonts-noto-core; NotoSans-OFL.txt is that
 package's copyright file.

License: OFL-1.1
NOTO
# The licence itself, the same in every font's file: from its title on.
sed -n '/SIL OPEN FONT LICENSE Version 1.1/,$p' "$fonts/Dosis-OFL.txt" | indent
fi

# The Expat paragraph of the source's copyright file that holds the text.
expat=$(awk '/^License: Expat$/ { grab = 1; text = ""; next }
             grab && /^ / { text = text $0 "\n"; next }
             grab && text != "" { exit }
             { grab = 0 }
             END { printf "%s", text }' "$expat_source")
[ -n "$expat" ] || { echo "copyright.sh: no Expat licence text in $expat_source" >&2; exit 1; }
printf '\nLicense: Expat\n%s\n' "$expat"
