#!/usr/bin/env bash
# A person at first sight, who reads the board for ten seconds and then merges every ten, holds the third area's
# first stage at least two times in three.
set -uo pipefail
playtest=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=30
output=$("$playtest" campaign --from-area 3 --stages 1 --player novice --read-first 10 --move-every 10 --runs $runs \
    --jobs 3 --out "$work" 2>&1)
figures=$(grep -E '^result=.* runs=' <<<"$output")
played=$(sed -nE 's/.* stages=([0-9]+) .*/\1/p' <<<"$figures")
defeats=$(sed -nE 's/.* defeats=([0-9]+) .*/\1/p' <<<"$figures")
if [[ $played != "$runs" || -z $defeats ]]; then
    printf 'not every campaign played its stage:\n%s\n' "$output"
    exit 1
fi
if ((3 * defeats > runs)); then
    printf 'lost %s of %s first stages:\n%s\n' "$defeats" "$runs" "$figures"
    exit 1
fi
echo "lost $defeats of $runs first stages"
