#!/usr/bin/env bash
# Usage: scripts/bench.sh [--against COMMIT] [NAME...]
# Measures the framework against the bare thing beneath it, in an optimised build: every pair, or those named.
# With --against, COMMIT's release is built in build/bench-COMMIT as well, and the two builds take turns, five
# runs each, so that both meet the same load on the machine; each pair ends with the median ratio of each. The
# rows of this tree's build are marked "here".
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: scripts/bench.sh [--against COMMIT] [NAME...]"
against=
if [ "${1:-}" = --against ]; then
    against=$(git rev-parse --short "${2:?$usage}^{commit}")
    shift 2
fi

scripts/build.sh release kq_benchmarks >&2
program=build/release/bin/kq_benchmarks
names=${*:-$($program --list)}

if [ -z "$against" ]; then
    printf '%-20s %14s %14s %8s\n' name framework bare ratio
    # Each pair gets a process of its own, since the application object and the harness are process-wide.
    for name in $names; do
        $program "$name"
    done
    exit
fi

other=build/bench-$against
if [ ! -f "$other/CMakeLists.txt" ]; then
    mkdir -p "$other"
    git archive "$against" | tar -x -C "$other"
fi
"$other/scripts/build.sh" release kq_benchmarks >&2
otherProgram=$other/build/release/bin/kq_benchmarks

printf '%-10s %-20s %14s %14s %8s\n' build name framework bare ratio
for name in $names; do
    if ! "$otherProgram" --list | grep -qx "$name"; then
        echo "$name: $against has no such pair" >&2
        continue
    fi
    rows=$(for _ in 1 2 3 4 5; do
        printf '%-10s ' here && $program "$name"
        printf '%-10s ' "$against" && "$otherProgram" "$name"
    done)
    echo "$rows"
    for build in here "$against"; do
        # The ratio is the seventh field: after the build, the name, and each time as a number and its unit.
        median=$(awk -v build="$build" '$1 == build { print $7 }' <<<"$rows" | sort -n | sed -n 3p)
        printf '%-10s %-20s median ratio %s\n' "$build" "$name" "${median:-none}"
    done
done
