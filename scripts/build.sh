#!/usr/bin/env bash
# Usage: scripts/build.sh PRESET [TARGET...]
# Installs missing packages, then builds into build/PRESET. PRESET is debug, sanitize or release.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:?usage: scripts/build.sh PRESET [TARGET...]}
shift
scripts/install-deps.sh
[ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
cmake --build --preset "$preset" --target "${@:-all}"
