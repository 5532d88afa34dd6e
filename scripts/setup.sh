#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the game and the tests need, if any are missing.
set -euo pipefail

packages=(
    # Tools
    g++ cmake ninja-build ccache mold pkg-config openssl ca-certificates
    # Called by this name: the format check depends on the version
    clang-format-14
    # Window, sound and drawing; Mesa also draws where there is no display
    libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
    # Text
    libfreetype-dev libharfbuzz-dev libunibreak-dev fonts-mplus fonts-noto-cjk
    # Other libraries
    libglm-dev libbullet-dev nlohmann-json3-dev libpugixml-dev libssl-dev libcurl4-openssl-dev libfmt-dev
    libcli11-dev librsvg2-dev libcairo2-dev libstb-dev libzstd-dev
    # Tests
    libgtest-dev libgmock-dev libcpp-httplib-dev libbrotli-dev zlib1g-dev
)

if ! command -v dpkg-query >/dev/null; then
    echo "This is not a Debian system; going on as if it had the equivalents of: ${packages[*]}" >&2
    exit 0
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query --show --showformat='${db:Status-Status}\n' "$package" 2>/dev/null || true)
    grep -qx installed <<<"$status" || missing+=("$package")
done
((${#missing[@]})) || exit 0

as_root=()
if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
        echo "There is no sudo here. As root, run: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi

echo "Installing ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}"
