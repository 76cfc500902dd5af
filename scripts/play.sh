#!/usr/bin/env bash
# Sets the machine up, builds the game and starts it from the build tree. The
# save files stay in run/ beside the sources, which rebuilds leave alone (an
# installed game keeps them in ~/.local/share/zarbolt instead).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
mkdir -p "$root/run"
export ZARBOLT_HOME=${ZARBOLT_HOME:-$root/run}
exec "$root/build/zarbolt" "$@"
