#!/usr/bin/env bash
# Usage: scripts/install-check.sh
# Installs the debug build into a temporary prefix, then builds the two examples and the README's smallest host
# against it, each from a copy outside the tree, and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh debug
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

# Runs a command, and shows what it printed only if it fails.
quietly() {
    "$@" >"$work/output" 2>&1 || { cat "$work/output" >&2; return 1; }
}

quietly cmake --install build/debug --prefix "$prefix"

# Every library is installed under its versioned soname.
for library in KQCoreUtilsQt4R KQCoreGUIUtilsQt4R KQPkgLoggerQt4R KQPkgTraceMonitorQt4R KQPkgScriptLuaQt4R \
    KQPkgXmlQt4R KQCoreUtilsParameterStackQt4R KQPkgDnDTabWidgetsQt4R KQSingleApplication; do
    file=$(find "$prefix" -name "lib$library.so")
    soname=$(readelf --dynamic "$file" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
    [ "$soname" = "lib$library.so.3" ] || { echo "lib$library.so has the soname '$soname'." >&2; exit 1; }
done

# The README's host: its CMakeLists.txt and main.cpp are the two blocks marked for this script.
mkdir -p "$work/src/hello"
for name in CMakeLists.txt main.cpp; do
    awk -v mark="<!-- $name, built by scripts/install-check.sh -->" '
        $0 == mark { found = 1; next }
        found == 1 && /^```/ { found = 2; next }
        found == 2 && /^```/ { exit }
        found == 2 { print }' README.md >"$work/src/hello/$name"
    [ -s "$work/src/hello/$name" ] || { echo "README.md has no block for $name." >&2; exit 1; }
done
cp -r examples/console_tool examples/workbench "$work/src/"

for example in hello console_tool workbench; do
    echo "Building $example against the installed package"
    quietly cmake -S "$work/src/$example" -B "$work/build/$example" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    quietly cmake --build "$work/build/$example"
done

# The programs run in a folder of their own, with their settings in another and no display.
mkdir -p "$work/run" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cd "$work/run"
environment=(env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
    LC_ALL=C.UTF-8)
run() {
    "${environment[@]}" "$@"
}
expect() {
    grep -qF -- "$1" "$2" || { echo "Expected '$1' in $2:" >&2; cat "$2" >&2; exit 1; }
}

run "$work/build/hello/hello" >hello.out
expect "Hello." hello.out
expect "Hello." Hello.htm

echo 'print("The sum is", sum(1, 2.5))' >sum.lua
echo '<list><item/><item/></list>' >list.xml
run "$work/build/console_tool/console_tool" user=Install script=sum.lua xml=list.xml >console.out
expect "Hello, Install." console.out
expect "The sum is	3.5" console.out
expect "item: 2" console.out
# The name is a setting, kept for the next run.
run "$work/build/console_tool/console_tool" >console.out
expect "Hello, Install." console.out

# The workbench has no option to quit by itself. It must come up, with the last of its packages created, stay
# up, and end at a signal. It is started as a simple command, not through a function, so that $! is the
# workbench itself (env replaces itself with it), not a subshell that would take the signal in its place.
"${environment[@]}" QT_QPA_PLATFORM=offscreen "$work/build/workbench/workbench" >workbench.out 2>&1 &
workbench=$!
trap 'kill -KILL $workbench 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 200); do
    if grep -qs "component: KQPkgScriptLua" Workbench.htm || ! kill -0 $workbench 2>/dev/null; then
        break
    fi
    sleep 0.1
done
sleep 1
kill -TERM $workbench 2>/dev/null || { echo "The workbench has ended by itself:" >&2; cat workbench.out >&2; exit 1; }
status=0
wait $workbench || status=$?
[ $status -eq 143 ] || { echo "The workbench ended with $status, not at the signal:" >&2; cat workbench.out >&2; exit 1; }
! kill -0 $workbench 2>/dev/null || { echo "The workbench is still running after the signal." >&2; exit 1; }
expect "component: KQPkgScriptLua" Workbench.htm
echo "The installed package builds and runs both examples and the README's host."
