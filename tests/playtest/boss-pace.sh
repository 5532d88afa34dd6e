#!/usr/bin/env bash
# A player who keeps moving meets a boss in each of six campaigns, wins every time, and no boss holds out longer than
# LONGEST seconds from its coming to the stage's end. The arguments after LONGEST choose the stage.
# Usage: boss-pace.sh PLAYTEST LONGEST CAMPAIGN-ARGUMENTS...
set -uo pipefail
playtest=$1 longest=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=6
output=$("$playtest" campaign --stages 1 --runs $runs --jobs 3 --verbose --out "$work" "$@" 2>&1)
times=$(sed -nE 's/.* won .*boss fought for ([0-9]+) s.*/\1/p' <<<"$output")
if [[ $(grep -c . <<<"$times") != "$runs" ]]; then
    printf 'not every campaign won a boss stage:\n%s\n' "$output"
    exit 1
fi
slowest=$(sort -n <<<"$times" | tail -1)
if ((slowest > longest)); then
    printf 'a boss held out for %s s, more than %s:\n%s\n' "$slowest" "$longest" "$(tr '\n' ' ' <<<"$times")"
    exit 1
fi
echo "every boss fell within $slowest s: $(tr '\n' ' ' <<<"$times")"
