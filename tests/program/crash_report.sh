#!/usr/bin/env bash
# The program itself, offscreen: a fatal signal ends it as it would have, and leaves a short report beside the save and
# on standard error, which names the program's own calls by its file's name.
set -uo pipefail
game=$1
home=$(mktemp -d)
player=
trap '[[ -n $player ]] && kill -9 "$player" 2>/dev/null; rm -rf "$home"' EXIT
export XDG_DATA_HOME=$home/data SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

fail() {
    echo "FAILED: $*"
    exit 1
}

ulimit -c 0
"$game" >/dev/null 2>"$home/errors" &
player=$!
sleep 3
kill -0 "$player" 2>/dev/null || fail "the game stopped by itself"
kill -SEGV "$player"
wait "$player"
status=$?
player=
[[ $status == $((128 + 11)) ]] || fail "the game gave status $status"
report=$home/data/loam-tassel-keepers/crash.log
[[ -f $report ]] || fail "no report"
grep -Eq '^Loam Tassel Keepers stopped at [0-9-]+ [0-9:]+ UTC: signal 11 \(SIGSEGV' "$report" || fail "$(cat "$report")"
grep -Eq "^  #[0-9]+ $(basename "$game")\+0x[0-9a-f]+$" "$report" || fail "no call of the program: $(cat "$report")"
grep -q "$home" "$report" && fail "the report names a folder: $(cat "$report")"
grep -qF "$(head -1 "$report")" "$home/errors" || fail "standard error said: $(cat "$home/errors")"
echo "passed"
