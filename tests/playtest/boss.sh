#!/usr/bin/env bash
# A newcomer who merges every five seconds wins the fourth area's boss stage at least half the time, even with the party
# that a casual player brings to the area's start: the escort comes slowly enough for guards to stand in its way.
set -uo pipefail
playtest=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=30
output=$("$playtest" campaign --from-area 4 --from-level 7 --stages 1 --player novice --read-first 10 --move-every 5 \
    --runs $runs --jobs 3 --verbose --out "$work" 2>&1)
bosses=$(grep -c ' area 4 level 7 template 7 ' <<<"$output")
figures=$(grep -E '^result=.* runs=' <<<"$output")
defeats=$(sed -nE 's/.* defeats=([0-9]+) .*/\1/p' <<<"$figures")
if [[ $bosses != "$runs" || -z $defeats ]]; then
    printf 'not every campaign played the boss stage:\n%s\n' "$output"
    exit 1
fi
if ((2 * defeats > runs)); then
    printf 'lost %s of %s boss stages:\n%s\n' "$defeats" "$runs" "$figures"
    exit 1
fi
echo "lost $defeats of $runs boss stages"
