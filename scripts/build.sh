#!/usr/bin/env bash
# Configures and builds the game, its tools and its tests into build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARBOLT_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
