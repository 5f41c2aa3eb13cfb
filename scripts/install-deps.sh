#!/usr/bin/env bash
# Installs whichever of the Debian 12 packages that KQ needs are missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config clang-format
    qt6-base-dev qt6-5compat-dev qt6-qpa-plugins libqt6opengl6-dev libgl-dev
    liblua5.1-0-dev
    libgtest-dev libgmock-dev libbenchmark-dev locales
    libxcb1-dev xvfb xauth libgl1-mesa-dri fonts-dejavu-core
    openbox xdotool imagemagick x11-utils
    clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query --show --showformat='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed ||
        missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0

install=(apt-get install --yes --no-install-recommends "${missing[@]}")
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "KQ needs these packages, and there is no sudo to install them. Run this as root:" >&2
        echo "    apt-get update && ${install[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi
echo "Installing ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
