#!/usr/bin/env bash
# Sets the machine up, builds the game and starts it. The game reads its assets
# and keeps its save files in its working directory, run/, which rebuilds leave alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
mkdir -p "$root/run"
cd "$root/run"
if [ -d "$root/build/assets" ]; then ln -sfn "$root/build/assets" assets; fi
if [ -x "$root/build/zarbolt" ]; then
  exec "$root/build/zarbolt"
fi
# Until the game window exists, show what the puzzle core can do: the first level.
exec "$root/build/zarbolt-check" level 0 --seed 1
