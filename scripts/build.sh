#!/usr/bin/env bash
# Usage: [LOAM_WERROR=ON|OFF] scripts/build.sh PRESET [TARGET...]
# LOAM_WERROR makes warnings errors, or not; without it the build folder keeps what it was last configured with.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=$1
shift
cmake --preset "$preset" --log-level=WARNING ${LOAM_WERROR:+"-DLOAM_WERROR=$LOAM_WERROR"} >/dev/null
cmake --build "build/$preset" --target "${@:-all}"
