#!/usr/bin/env bash
# Campaigns that begin on the same prepared save deal boards of their own seeds: a newcomer, whose drags follow the
# board alone, does not reach the second rank at the same moment in every one of them.
set -uo pipefail
playtest=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
output=$("$playtest" campaign --from-area 5 --stages 1 --player novice --read-first 10 --move-every 5 --runs 6 \
    --jobs 3 --verbose --out "$work" 2>&1)
times=$(sed -nE 's/.* area 5 level .*first rank-up at ([0-9]+) s.*/\1/p' <<<"$output")
if [[ $(grep -c . <<<"$times") -lt 2 ]]; then
    printf 'fewer than two campaigns reached the second rank:\n%s\n' "$output"
    exit 1
fi
if [[ $(sort -u <<<"$times" | wc -l) -lt 2 ]]; then
    printf 'every campaign reached the second rank at %s s, as on one board:\n%s\n' "$(head -1 <<<"$times")" "$output"
    exit 1
fi
echo "first rank-ups at" $times
