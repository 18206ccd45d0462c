#!/usr/bin/env bash
# Two builds of one commit give the same zip and installer byte for byte: the program is built a
# second time from a copy of the source tree elsewhere, every file's time new as in a fresh
# checkout, in a build folder of its own and at another time, then packaged and compared with
# the build's own packages.
#
#   windows_reproducible.sh <Windows build folder, packaged>
set -u
build=$(cd "${1:?usage: windows_reproducible.sh <Windows build folder>}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

ls "$build"/beatmire-*-win64.zip "$build"/beatmire-*-win64-setup.exe >/dev/null 2>&1 ||
    fail "no packages in $build (cpack)"
deps=$(sed -n 's/^BEATMIRE_WINDOWS_DEPS:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$deps" ] || fail "$build names no Windows dependencies"

# The tree's files as they are now, without their times; the copy has no history, so it is given
# the commit's time as a build from a source archive would be.
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 -I{} sh -c '[ -e "$1" ] && printf "%s\0" "$1"' _ {} |
    tar --null -T - -cf -) | tar -xmf - -C "$work" || fail "the source tree could not be copied"
mkdir -p "$work/copy"
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(cat "$build/source-date-epoch") || fail "no source-date-epoch in $build"
cmake -S "$work" -B "$work/copy" -DCMAKE_TOOLCHAIN_FILE="$work/cmake/mingw-w64-x86_64.cmake" \
    -DBEATMIRE_WINDOWS_DEPS="$deps" -DCMAKE_BUILD_TYPE=Release -DBEATMIRE_WERROR=ON \
    -DBEATMIRE_TESTS=OFF -DBEATMIRE_TOOLS=OFF -DBEATMIRE_BENCH=OFF >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; fail "the second build did not configure"; }
cmake --build "$work/copy" --target beatmire -j4 >"$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log"; fail "the second build failed"; }
(cd "$work/copy" && cpack >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "the second build did not package"; }

failures=0
for package in "$build"/beatmire-*-win64.zip "$build"/beatmire-*-win64-setup.exe; do
    name=$(basename "$package")
    if cmp -s "$package" "$work/copy/$name"; then
        echo "$name: the same $(stat -c %s "$package") bytes"
    else
        echo "FAIL: $name differs between the two builds: $(cmp "$package" "$work/copy/$name" 2>&1 | head -n1)"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "PASS"
[ "$failures" -eq 0 ]
