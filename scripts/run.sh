#!/usr/bin/env bash
# Builds and runs the example host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/build.sh" debug workbench
cd "$root/build/debug"
exec bin/workbench "$@"
