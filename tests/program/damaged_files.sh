#!/usr/bin/env bash
# The program itself, offscreen, with a file of its own damaged or missing beside it: it stops with a message that
# names the file, rather than standing with a blank window.
set -uo pipefail
game=$1
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
export XDG_DATA_HOME=$place/data SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

fail() {
    echo "FAILED: $*"
    exit 1
}

# A copy of the program whose resources are those of the build but for one file. The program finds its resources
# beside its own file, so both are linked there, or copied where the folders lie on different disks.
install() {
    rm -rf "$place/game"
    mkdir -p "$place/game"
    cp -al "$game" "$(dirname "$game")/resources" "$place/game/" 2>/dev/null ||
        cp -a "$game" "$(dirname "$game")/resources" "$place/game/"
    rm "$place/game/resources/$1"
}

check() {
    local file=$1 content=$2
    install "$file"
    [[ $content == missing ]] || printf '%s' "$content" >"$place/game/resources/$file"
    output=$(timeout 60 "$place/game/$(basename "$game")" 2>&1 >/dev/null)
    status=$?
    [[ $status == 1 && $output == *"${file}"* ]] || fail "$file ($content) gave status $status and said: $output"
}

check app.json '{"PackageName": 5'
check app.json ''
check app.json missing
check LayerSettings.xml '<Settings><broken'
echo "passed"
