#!/usr/bin/env bash
# Fails when a layer of src/ includes anything of the project but itself and the layers before it.
set -euo pipefail
cd "$(dirname "$0")/.."

read -ra layers < <(sed -n 's/^set(LOAM_LAYERS \(.*\))$/\1/p' CMakeLists.txt)
every=$(IFS='|' && echo "${layers[*]}")
allowed=
status=0
for layer in "${layers[@]}"; do
    allowed+=${allowed:+|}$layer
    [[ -d src/$layer ]] || continue
    if grep -rnP "^\s*#\s*include\s*(?![\"<]($allowed)/(?!.*\.\./))(\"|<($every)/)" "src/$layer"; then
        echo "src/$layer may include only $allowed, by paths written from src/" >&2
        status=1
    fi
done
exit $status
