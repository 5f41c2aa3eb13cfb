#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
# Builds the fuzzing targets and runs each, by default every one in fuzz/, for SECONDS (default 60) on a copy
# of its seed corpus, FUZZ_JOBS (default 3) at a time. Any finding fails the run; the input that caused it is
# kept in build/fuzz/findings/TARGET/, and the fuzzer's report in build/fuzz/findings/TARGET.log.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for corpus in fuzz/corpus/*/; do
        targets+=("$(basename "$corpus")")
    done
fi

scripts/build.sh fuzz fuzzers

findings=$PWD/build/fuzz/findings
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$findings"
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan-suppressions.txt

# Each input gets 10 s and 2 GB: a reader that needs more for some text is a finding too.
run() {
    local target=$1
    if [ ! -x "build/fuzz/bin/${target}Fuzzer" ] || [ ! -d "fuzz/corpus/$target" ]; then
        echo "$target: no such fuzzer"
        touch "$work/failed"
        return
    fi
    local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048
                   -print_final_stats=1 -artifact_prefix="$findings/$target/")
    # Paths are absolute, since a fuzzer works in a temporary folder of its own.
    [ ! -f "fuzz/dict/$target.dict" ] || options+=(-dict="$PWD/fuzz/dict/$target.dict")
    # A document of some size is needed to see whether entities can make it grow without bound.
    [ "$target" != XmlReader ] || options+=(-max_len=65536)
    rm -rf "${findings:?}/$target"
    mkdir -p "$findings/$target" "$work/$target"
    cp -r "fuzz/corpus/$target/." "$work/$target/"
    if "$PWD/build/fuzz/bin/${target}Fuzzer" "${options[@]}" "$work/$target" >"$findings/$target.log" 2>&1; then
        echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$findings/$target.log" | grep -o '[0-9]*$') inputs, no finding"
    else
        echo "$target: FINDING, see $findings/$target.log"
        tail -n 40 "$findings/$target.log"
        touch "$work/failed"
    fi
}

for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "${FUZZ_JOBS:-3}" ]; do
        wait -n || true
    done
    run "$target" &
done
wait
[ ! -e "$work/failed" ]
