#!/usr/bin/env bash
# Sets the machine up, builds everything and runs the whole test suite.
# Tests that need a window share one virtual X server (kept alive between
# clients with -noreset, so a test that closes its last window can open another);
# sound goes to a null device.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$@"
build=${ZARBOLT_BUILD_DIR:-$root/build}
export ALSOFT_DRIVERS=null
cd "$build"
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --output-on-failure -j "$(nproc)" --timeout 900
