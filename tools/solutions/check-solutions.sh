#!/usr/bin/env bash
# Checks the reference solutions in data/solutions: each must be legal for its
# level's palette, pass the level's robustness sets and win fresh instances of
# the level on seeds 1..SEEDS. Prints one line per level with its scores on
# seed 1; exits 1 when any level fails.
#   tools/solutions/check-solutions.sh [LEVEL...]   (default: all 42)
#   SEEDS=1000 CHECK=build/zarbolt-check
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check=${CHECK:-$root/build/zarbolt-check}
seeds=${SEEDS:-1000}
[ -x "$check" ] || { echo "no checker at $check (build zarbolt-check first)" >&2; exit 2; }
levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=($(seq 0 41))

status=0
for n in "${levels[@]}"; do
  board=$(printf '%s/data/solutions/level-%02d.txt' "$root" "$n")
  if [ ! -f "$board" ]; then echo "level $n: missing $board"; status=1; continue; fi
  legal=$("$check" legal "$n" "$board" 2>&1)
  robust=$("$check" robust "$n" "$board" 2>&1)
  bad=""
  [ "$legal" = "legal=1" ] || bad="$bad [$legal]"
  [ "$robust" = "failed=0" ] || bad="$bad [robust: $robust]"
  for s in $(seq 1 "$seeds"); do
    out=$("$check" run "$n" "$board" --seed "$s" 2>&1)
    case $out in
      failed=0*) ;;
      *) bad="$bad [seed $s: $out]"; break ;;
    esac
  done
  scores=$("$check" run "$n" "$board" --seed 1 2>&1 | sed 's/failed=[01] //')
  if [ -z "$bad" ]; then echo "level $n: ok $scores"; else echo "level $n: FAIL$bad"; status=1; fi
done
exit $status
