#!/usr/bin/env bash
# The program itself, offscreen: a second copy on the same data folder stops at once, in the player's language, and a
# copy that was killed leaves nothing that keeps the next one out.
set -uo pipefail
game=$1
texts=$2
home=$(mktemp -d)
first=
trap '[[ -n $first ]] && kill -9 "$first" 2>/dev/null; rm -rf "$home"' EXIT
unset LC_ALL LC_MESSAGES
export XDG_DATA_HOME=$home SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LANG=es_ES.UTF-8

fail() {
    echo "FAILED: $*"
    exit 1
}

# Nothing shows from outside that the title is up, so it is given a few seconds.
start_first() {
    "$game" >/dev/null 2>&1 &
    first=$!
    sleep 3
    kill -0 "$first" 2>/dev/null || fail "$1"
}

start_first "the first copy stopped"
wanted=$(sed -n 's/^ *"msg_already_running": "\(.*\)",$/\1/p' "$texts")
[[ -n $wanted ]] || fail "no text for a second copy"
output=$(timeout 60 "$game" 2>&1 >/dev/null)
status=$?
[[ $status == 1 && $output == *"$wanted"* ]] || fail "the second copy gave status $status and said: $output"
kill -0 "$first" 2>/dev/null || fail "the second copy stopped the first"

kill -9 "$first"
wait "$first" 2>/dev/null
first=
start_first "a copy after a killed one stopped"
echo "passed"
