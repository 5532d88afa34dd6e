#!/usr/bin/env bash
# Installs what is missing, checks the sources, and runs every test twice: as released, and under ASan and UBSan.
# Arguments go to ctest, so "./test.sh -R Physics" runs only the tests of that name.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup.sh

echo "Checking the format and the layer order"
# The version that scripts/setup.sh installs: another formats some lines otherwise.
find src tests tools \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 -n 32 -P "$(nproc)" clang-format-14 --dry-run --Werror
scripts/check-layers.sh

# Here, unlike in ./play.sh, a warning fails the build.
export LOAM_WERROR=ON
export UBSAN_OPTIONS=print_stacktrace=1
for preset in release sanitize; do
    echo "Building and testing the $preset preset"
    scripts/build.sh $preset
    ctest --test-dir build/$preset --parallel "$(nproc)" --timeout 600 --output-on-failure --no-tests=error "$@"
done
