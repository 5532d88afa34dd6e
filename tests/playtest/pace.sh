#!/usr/bin/env bash
# A player given a pace of its own reads the board for so long before the battle's first move, and then keeps to its
# own interval between moves rather than its skill's.
set -uo pipefail
playtest=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
output=$("$playtest" campaign --from-area 3 --stages 1 --player novice --read-first 10 --move-every 10 --verbose \
    --out "$work" 2>&1)
line=$(grep -m1 ' area 3 level ' <<<"$output")
if [[ -z $line ]]; then
    printf 'no stage was played:\n%s\n' "$output"
    exit 1
fi
first=$(sed -nE 's/.*first move at ([0-9]+) s.*/\1/p' <<<"$line")
seconds=$(sed -nE 's/.* in +([0-9]+) s, +([0-9]+) moves.*/\1/p' <<<"$line")
moves=$(sed -nE 's/.* in +([0-9]+) s, +([0-9]+) moves.*/\2/p' <<<"$line")
# A move waits for the board to rest, so the first may come a little later and the moves a little less often.
if [[ -z $first || $first -lt 10 || $first -gt 12 || -z $moves || $moves -lt 2 || $((seconds / moves)) -lt 10 ||
    $((seconds / moves)) -gt 13 ]]; then
    printf 'first move at %s s, %s moves in %s s:\n%s\n' "$first" "$moves" "$seconds" "$line"
    exit 1
fi
echo "first move at $first s, $moves moves in $seconds s"
