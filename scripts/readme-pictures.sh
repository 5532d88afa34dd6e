#!/usr/bin/env bash
# Makes docs/pictures/ anew from the real game. Needs the packages imagemagick and ffmpeg.
set -euo pipefail
cd "$(dirname "$0")/.."
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

scripts/build.sh release playtest
build/release/playtest run scripts/readme-pictures.play --out "$shots"
montage "$shots"/{title,battle,map,guard}.png -tile 4x1 -geometry 405x720+4+0 -quality 90 docs/pictures/screens.jpg
ffmpeg -loglevel error -y -framerate 12 -pattern_type glob -i "$shots/film-*.png" \
    -vf 'scale=288:-1:flags=lanczos,split[a][b];[a]palettegen=160[p];[b][p]paletteuse=dither=none:diff_mode=rectangle' \
    docs/pictures/battle.gif
