#!/usr/bin/env bash
# A person at first sight, who reads the board for ten seconds before the first move unless the arguments say how long,
# plays one stage in each of 30 campaigns and loses it (COUNT lost), or sees the hero fall in it whether the continue
# then saves the stage or not (COUNT fell), in at most the share MOST (such as 1/3) of them. The arguments after
# TEMPLATE choose the stage and the pace; each line that --verbose prints for a stage must show its TEMPLATE, unless
# that is -.
# Usage: newcomer.sh PLAYTEST lost|fell MOST TEMPLATE CAMPAIGN-ARGUMENTS...
set -uo pipefail
playtest=$1 count=$2 most=$3 template=$4
shift 4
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
case $count in
    lost) counted=$defeats what="lost %s of %s stages" detail=$figures ;;
    fell) detail=$(grep -E ' (hero down at|LOST in) ' <<<"$output")
          counted=$(grep -c . <<<"$detail") what="the hero fell in %s of %s stages" ;;
    *) echo "COUNT is lost or fell, not $count" >&2; exit 2 ;;
esac
if ((counted * ${most#*/} > runs * ${most%/*})); then
    printf "$what, more than %s:\n%s\n" "$counted" "$runs" "$most" "$detail"
    exit 1
fi
printf "$what\n" "$counted" "$runs"
