#!/usr/bin/env bash
# A person at first sight plays one stage in each of 30 campaigns, and the hero falls in at most the share MOST (such as
# 1/6) of them, whether the continue then saves the stage or not. The arguments after MOST choose the stage and the
# pace.
# Usage: hero-falls.sh PLAYTEST MOST CAMPAIGN-ARGUMENTS...
set -uo pipefail
playtest=$1 most=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=30
output=$("$playtest" campaign --stages 1 --player novice --runs $runs --jobs 3 --verbose --out "$work" "$@" 2>&1)
figures=$(grep -E '^result=.* runs=' <<<"$output")
played=$(sed -nE 's/.* stages=([0-9]+) .*/\1/p' <<<"$figures")
if [[ $played != "$runs" ]]; then
    printf 'not every campaign played its stage:\n%s\n' "$output"
    exit 1
fi
falls=$(grep -cE ' (hero down at|LOST in) ' <<<"$output")
if ((falls * ${most#*/} > runs * ${most%/*})); then
    printf 'the hero fell in %s of %s stages, more than %s:\n%s\n' "$falls" "$runs" "$most" \
        "$(grep -E ' (hero down at|LOST in) ' <<<"$output")"
    exit 1
fi
echo "the hero fell in $falls of $runs stages"
