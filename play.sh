#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
root=$(dirname "$0")

"$root/scripts/setup.sh"
# A warning that a newer compiler finds is no reason to stop a player.
LOAM_WERROR=OFF "$root/scripts/build.sh" release loamtassel pack
exec "$root/build/release/loamtassel" "$@"
