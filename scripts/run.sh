#!/usr/bin/env bash
# Usage: scripts/run.sh [--tour FOLDER] [WORKBENCH ARGUMENT...]
# Builds and runs the example host on the display. With --tour, or where there is no display, it takes the
# tour instead: the workbench is driven on a display of its own, and its pictures and logs go into FOLDER,
# or into build/tour when there is no display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

tour=
if [ "${1:-}" = --tour ]; then
    tour=${2:?usage: scripts/run.sh --tour FOLDER}
    shift 2
elif [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    tour=$root/build/tour
    echo "There is no display, so this is the tour of the workbench."
fi

if [ -n "$tour" ]; then
    "$root/scripts/build.sh" debug workbench workbench_tour
    exec "$root/build/debug/bin/workbench_tour" "$tour"
fi
"$root/scripts/build.sh" debug workbench
cd "$root/build/debug"
exec bin/workbench "$@"
