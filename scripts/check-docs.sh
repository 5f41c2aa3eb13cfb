#!/usr/bin/env bash
# Usage: scripts/check-docs.sh
# Fails where a code block in docs/ is not, to the letter, the excerpt of an example that the line above it
# names, as in
#   <!-- examples/console_tool/main.cpp: "console start-up" -->
# In the example, the excerpt lies between the comment lines
#   // docs: "console start-up" begins
#   // docs: "console start-up" ends
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes each block of a page to a file of its own, and lists them: number, line, source, excerpt.
split_blocks() {
    awk -v out="$work/block" '
        /^```/ && !inside {
            inside = 1; ++count; start = FNR
            source = ""; name = ""
            if (match(previous, /^<!-- [^ ]+: ".*" -->$/)) {
                source = previous; sub(/^<!-- /, "", source); sub(/: ".*$/, "", source)
                name = previous; sub(/^[^"]*"/, "", name); sub(/" -->$/, "", name)
            }
            printf "%d\t%d\t%s\t%s\n", count, start, source, name
            printf "" >(out count)
            next
        }
        /^```/ && inside { inside = 0; close(out count); next }
        inside { print >(out count) }
        { previous = $0 }' "$1"
}

# Prints the lines between the two markers of an excerpt, and fails if either is missing.
extract() {
    awk -v begin="// docs: \"$2\" begins" -v end="// docs: \"$2\" ends" '
        { line = $0; sub(/^[ \t]+/, "", line) }
        line == begin { inside = 1; found = 1; next }
        line == end && inside { done = 1; exit }
        inside { print }
        END { exit !(found && done) }' "$1"
}

failures=0
for page in docs/*.md; do
    while IFS=$'\t' read -r number line source name; do
        where="$page:$line"
        if [ -z "$source" ]; then
            echo "$where: the block names no excerpt of an example." >&2
        elif [ ! -f "$source" ]; then
            echo "$where: there is no $source." >&2
        elif ! extract "$source" "$name" >"$work/excerpt"; then
            echo "$where: $source has no excerpt \"$name\"." >&2
        elif ! diff -u --label "$source \"$name\"" --label "$where" "$work/excerpt" "$work/block$number" >&2; then
            echo "$where: the block differs from its excerpt." >&2
        else
            continue
        fi
        failures=$((failures + 1))
    done < <(split_blocks "$page")
done
[ "$failures" -eq 0 ] || { echo "$failures blocks in docs/ are not what the examples hold." >&2; exit 1; }
