#!/usr/bin/env bash
# Usage: [JOBS=N] scripts/tidy.sh [FILE.cpp...]
# Runs the checks of .clang-tidy over those sources, or over all of src/ and tools/, and fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian 12's default version is too old for the standard library's ranges. Neither the game nor ./test.sh needs it,
# so scripts/setup.sh leaves it out.
tidy=${CLANG_TIDY:-clang-tidy-16}
if ! command -v "$tidy" >/dev/null; then
    echo "There is no $tidy here. Install the package of that name, or set CLANG_TIDY." >&2
    exit 1
fi

cmake --preset release --log-level=WARNING >/dev/null
(($#)) || set -- src tools
find "$@" -name '*.cpp' -print0 | xargs -0 -r -n 1 -P "${JOBS:-$(nproc)}" "$tidy" --quiet -p build/release
