#!/usr/bin/env bash
# The program itself in a window of a virtual desktop: a window that is made smaller and larger again in quick steps,
# as a window manager or a player dragging its corner does, while the game shows only the parts of its picture that
# changed, goes on playing, and the game asked to end then leaves nothing to report.
set -uo pipefail
game=$1
playtest=$2
rounds=${3:-150}
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
    echo "skipped: no Xvfb or xdotool"
    exit 77
}
home=$(mktemp -d)
server=
player=
trap '[[ -n $player ]] && kill -9 "$player" 2>/dev/null; [[ -n $server ]] && kill "$server" 2>/dev/null; rm -rf "$home"' EXIT

fail() {
    echo "FAILED: $*"
    sed -n '1,20p' "$home/errors"
    exit 1
}

# The home of a later area, whose sky moves while the rest stands.
printf 'prepare-area 4\n' >"$home/prepare.play"
env -u DISPLAY "$playtest" run "$home/prepare.play" --data-dir "$home/data/loam-tassel-keepers" --out "$home/pictures" >/dev/null ||
    fail "no save"

# A display that nobody else has taken.
for display in $(seq 140 199); do
    [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]] && continue
    Xvfb ":$display" -screen 0 720x1680x24 -ac -nolisten tcp >/dev/null 2>&1 &
    server=$!
    sleep 2
    kill -0 "$server" 2>/dev/null && break
    server=
done
[[ -n $server ]] || fail "no virtual desktop started"
export DISPLAY=:$display XDG_DATA_HOME=$home/data SDL_AUDIODRIVER=dummy
# A desktop's own libraries keep blocks that a sanitizer's leak check cannot name.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
unset SDL_VIDEODRIVER

"$game" >/dev/null 2>"$home/errors" &
player=$!
window=
for _ in $(seq 60); do
    window=$(xdotool search --name "Loam Tassel Keepers" 2>/dev/null | head -1)
    [[ -n $window ]] && break
    sleep 0.5
done
[[ -n $window ]] || fail "no window"
sleep 4
# Past the title, the day's gift and the week's gifts, which stand still.
for point in "360 1560" "360 975" "665 425"; do
    xdotool mousemove $point click 1
    sleep 3
done

for round in $(seq "$rounds"); do
    for step in 1 2 3 4 5 6; do
        xdotool windowsize "$window" $((720 - step * 40)) $((1680 - step * 60)) 2>/dev/null ||
            fail "the window went in round $round"
        sleep "0.0$((RANDOM % 5 + 1))"
    done
    xdotool windowsize "$window" 720 1680 2>/dev/null || fail "the window went in round $round"
    sleep 0.1
done
sleep 1
kill -0 "$player" 2>/dev/null || fail "the game ended"

# As when the desktop is logged out of.
kill -TERM "$player"
for _ in $(seq 40); do
    kill -0 "$player" 2>/dev/null || break
    sleep 0.5
done
wait "$player"
status=$?
player=
[[ $status == 0 ]] || fail "the game gave status $status at its end"
[[ ! -e $home/data/loam-tassel-keepers/crash.log ]] || fail "the game left a report at its end"
echo "passed"
