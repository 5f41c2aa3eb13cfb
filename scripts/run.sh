#!/usr/bin/env bash
# Builds and runs the example host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/build.sh" debug console_tool
cd "$root/build/debug"
exec bin/console_tool "$@"
