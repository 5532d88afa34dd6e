#!/usr/bin/env bash
# Usage: scripts/build.sh PRESET [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

preset=$1
shift
cmake --preset "$preset" --log-level=WARNING >/dev/null
cmake --build "build/$preset" --target "${@:-all}"
