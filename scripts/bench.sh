#!/usr/bin/env bash
# Usage: scripts/bench.sh [NAME]
# Measures the framework against the bare thing beneath it, in an optimised build: every pair, or the one named.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh release kq_benchmarks >&2
program=build/release/bin/kq_benchmarks
printf '%-20s %14s %14s %8s\n' name framework bare ratio
# Each pair gets a process of its own, since the application object and the harness are process-wide.
for name in ${1:-$($program --list)}; do
    $program "$name"
done
