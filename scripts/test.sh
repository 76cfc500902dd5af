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
# In the sanitizer build, keep Mesa's software GL driver loaded for the whole run:
# Mesa unloads it when the last GL context closes, and what the driver still held
# would then read as leaks of an unknown module.
runenv=(env)
if grep -q '^ZARBOLT_SANITIZE:BOOL=ON' CMakeCache.txt 2>/dev/null; then
  driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1)
  if [ -n "$driver" ]; then
    runenv+=("LD_PRELOAD=$driver" "ASAN_OPTIONS=verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}")
  fi
fi
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "${runenv[@]}" ctest --output-on-failure -j "$(nproc)" --timeout 900
