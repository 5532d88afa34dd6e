#!/usr/bin/env bash
# A person at first sight, who reads the board for ten seconds before the first move unless the arguments say how long,
# plays one stage in each of 30 campaigns and loses at most the share MOST (such as 1/3) of them. The arguments after
# MOST choose the stage and the pace; each line that --verbose prints for a stage must show its TEMPLATE, unless that
# is -.
# Usage: newcomer.sh PLAYTEST MOST TEMPLATE CAMPAIGN-ARGUMENTS...
set -uo pipefail
playtest=$1 most=$2 template=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=30
reading=(--read-first 10)
[[ " $* " == *" --read-first "* ]] && reading=()
output=$("$playtest" campaign --stages 1 --player novice "${reading[@]}" --runs $runs --jobs 3 --verbose \
    --out "$work" "$@" 2>&1)
figures=$(grep -E '^result=.* runs=' <<<"$output")
played=$(sed -nE 's/.* stages=([0-9]+) .*/\1/p' <<<"$figures")
defeats=$(sed -nE 's/.* defeats=([0-9]+) .*/\1/p' <<<"$figures")
if [[ $played != "$runs" || -z $defeats || ($template != - && $(grep -c " $template " <<<"$output") != "$runs") ]]; then
    printf 'not every campaign played its stage:\n%s\n' "$output"
    exit 1
fi
if ((defeats * ${most#*/} > runs * ${most%/*})); then
    printf 'lost %s of %s stages, more than %s:\n%s\n' "$defeats" "$runs" "$most" "$figures"
    exit 1
fi
echo "lost $defeats of $runs stages"
