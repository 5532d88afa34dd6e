#!/usr/bin/env bash
# Journeys prove something only if the driver fails where a player would. Each case is a script's last line and what
# the driver must say of it.
set -uo pipefail
playtest=$1
scene=$(realpath "$(dirname "$0")/controls.xml")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0

check() {
    local line=$1 wanted_status=$2 wanted_text=$3
    printf 'overlay Scenes/Title "%s"\n%b\n' "$scene" "$line" >"$folder/case.play"
    output=$("$playtest" run "$folder/case.play" --out "$folder" 2>&1)
    if [[ $? != "$wanted_status" || $output != *"$wanted_text"* ]]; then
        printf 'FAILED: %s\n%s\n' "$line" "$output"
        failures=$((failures + 1))
    fi
}

check 'tap open\nexpect-text open "Press me, 庭師"\nrestart\nshot again' 0 'result=passed'
check 'tap disabled' 1 'case.play:2: disabled is locked or disabled'
check 'tap covered' 1 'covered is covered by Title/lid'
check 'tap faded' 1 'faded is not shown'
check 'tap outside' 1 'outside is off the screen'
check 'expect-text open Pull' 1 'not "Pull"'
check 'expect time-scale < 0.5' 1 'time-scale is "1"'
check 'first-scene Nowhere\nwait 1' 1 'escaped exception'
check 'jump' 1 'there is no command'

# The hand of a lesson fails the frame where it lies over the control that it asks for, or over another control's
# caption, and the failure names the lesson. Each case moves the point that the first lesson's hand stands at.
journeys=$(realpath "$(dirname "$0")/../journeys")
check_hand() {
    # The wanted text is a pattern.
    local pos=$1 wanted_text=$2
    sed "s|name=\"tfStartPointer\" anchor=\"left\" pos=\"0 0\"|name=\"tfStartPointer\" anchor=\"left\" pos=\"$pos\"|" \
        "$(dirname "$0")/../../assets/layouts/Home/MissionTab.xml" >"$folder/MissionTab.xml"
    printf 'overlay Layouts/Home/MissionTab "%s"\ntap privacyPolicyPopup/btnAgree\ninclude %s/parts/to-home.play\ninclude %s/parts/read-talk.play\nwait 1\n' \
        "$folder/MissionTab.xml" "$journeys" "$journeys" >"$folder/hand.play"
    output=$("$playtest" run "$folder/hand.play" --out "$folder" 2>&1)
    if [[ $? != 1 || $output != *"after the lesson Introduction, with Mission_Tree to come, the hand at "*$wanted_text* ]]; then
        printf 'FAILED: a hand at %s\n%s\n' "$pos" "$output"
        failures=$((failures + 1))
    fi
}
check_hand "60 0" " covers btnStartMission"
check_hand "188 -160" " covers Home/screen/canvas/homeView/tabHome/btnTabMission/caption at *, a caption of another control"
exit $((failures > 0))
