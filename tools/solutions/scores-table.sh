#!/usr/bin/env bash
# Prints the Markdown scores table of data/solutions/README.md: each level's
# reference solution scored on seed 1 (monsters, tiles, moves), or "open"
# when the level has no reference solution yet.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check=${CHECK:-$root/build/zarbolt-check}
ids=(A A B B C C +1 +1 +2 +2 +3 +3 +4 +4 +5 +5 +6 +6 +7 +7 +8 +8 +9 +9 -1 -1 -2 -2 -3 -3 -4 -4 -5 -5 -6 -6 -7 -7 -8 -8 -9 -9)
echo "| Level | Pair | World | Monsters | Tiles | Moves |"
echo "|---:|:---:|:---|---:|---:|---:|"
for n in $(seq 0 41); do
  world=light; [ $((n % 2)) -eq 1 ] && world=dark
  board=$(printf '%s/data/solutions/level-%02d.txt' "$root" "$n")
  if [ -f "$board" ]; then
    read -r m t v < <("$check" run "$n" "$board" --seed 1 | sed -E 's/.*monsters=([0-9]+) tiles=([0-9]+) moves=([0-9]+).*/\1 \2 \3/')
    echo "| $n | ${ids[$n]} | $world | $m | $t | $v |"
  else
    echo "| $n | ${ids[$n]} | $world | open | | |"
  fi
done
