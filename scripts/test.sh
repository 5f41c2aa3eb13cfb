#!/usr/bin/env bash
# Usage: scripts/test.sh [--sanitize] [CTEST OPTION...]
# Builds everything and runs the tests; with --sanitize, under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=debug
if [ "${1:-}" = --sanitize ]; then
    preset=sanitize
    shift
fi
scripts/build.sh "$preset"
ctest --preset "$preset" --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"
