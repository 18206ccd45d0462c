#!/usr/bin/env bash
# Installs what is missing, builds every suite (release, asan, windows, web) and runs its tests,
# and ends with one summary of all of them; the exit status is 0 only when every suite built and
# passed. Every suite runs even when one before it failed.
#
#   scripts/test.sh [-R REGEX]              (-R: only the tests whose names match, as ctest -R)
#   scripts/test.sh --build-only SUITE      configures and builds one suite (release, asan or
#                                           windows) as a full run does, and runs no test
#
# The tests run in the environment of scripts/test-env.sh, on a virtual display of this run's own.
set -uo pipefail
cd "$(dirname "$0")/.."

usage="usage: scripts/test.sh [-R REGEX] | --build-only release|asan|windows"
filter=""
build_only=""
while [ $# -gt 0 ]; do
    case $1 in
    -R) filter=${2:?-R needs a regular expression}; shift 2 ;;
    --build-only)
        build_only=${2:-}
        case $build_only in release | asan | windows) ;; *) echo "$usage" >&2; exit 2 ;; esac
        shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
    esac
done

scripts/install-deps.sh || exit 1

# The suites: a build folder under build/ each, configured with every option it depends on set,
# so that a folder configured otherwise before (scripts/play.sh, by hand) is set right again.
suites=(release asan windows web)
suite_options() {
    case $1 in
    release) echo -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBEATMIRE_SANITIZE=OFF -DBEATMIRE_WERROR=ON \
                  -DBEATMIRE_TESTS=ON -DBEATMIRE_TOOLS=ON -DBEATMIRE_BENCH=ON ;;
    # The data generators and their reproduction checks only in the release build.
    asan) echo -DCMAKE_BUILD_TYPE=Debug -DBEATMIRE_SANITIZE=ON -DBEATMIRE_WERROR=ON \
               -DBEATMIRE_TESTS=ON -DBEATMIRE_TOOLS=OFF -DBEATMIRE_BENCH=OFF ;;
    # Cross-built with mingw-w64 over the cached Windows dependencies; its tests run under Wine and
    # compare with the release build, which comes before it.
    windows) echo -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
                  -DBEATMIRE_WINDOWS_DEPS="$(scripts/windows-deps.sh)" -DCMAKE_BUILD_TYPE=Release \
                  -DBEATMIRE_WERROR=ON -DBEATMIRE_TESTS=ON -DBEATMIRE_TOOLS=OFF -DBEATMIRE_BENCH=OFF ;;
    # Built with emscripten over the cached web dependencies; its window-free tests run under Node,
    # and the page is played in headless Chromium.
    web) echo -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/emscripten.cmake" \
              -DBEATMIRE_WEB_DEPS="$(scripts/web-deps.sh)" -DCMAKE_BUILD_TYPE=Release \
              -DBEATMIRE_WERROR=ON -DBEATMIRE_TESTS=ON -DBEATMIRE_TOOLS=OFF -DBEATMIRE_BENCH=OFF ;;
    esac
}

[ -n "$build_only" ] && suites=("$build_only")

export BEATMIRE_TEST_DISPLAY="${BEATMIRE_TEST_DISPLAY:-new}"
# shellcheck source=scripts/test-env.sh
source scripts/test-env.sh || exit 1
trap '[ -n "${beatmire_display_folder:-}" ] && beatmire_stop_display "$beatmire_display_folder" && rm -rf "$beatmire_display_folder"' EXIT

# What the source tree holds outside build/ besides the committed files, before and after: the
# tests must not add to it.
untracked() {
    {
        git ls-files --others --exclude-standard --ignored --directory
        git ls-files --others --exclude-standard
    } 2>/dev/null | grep -v '^build/' | sort -u
}
before=$(untracked)

jobs=$(nproc)
summary=()
failed=0
matched=0
for suite in "${suites[@]}"; do
    build="build/$suite"
    start=$SECONDS
    echo "== $suite: configure and build"
    mkdir -p "$build"
    # shellcheck disable=SC2046
    if ! cmake -S . -B "$build" $(suite_options "$suite") >"$build/configure.log" 2>&1; then
        cat "$build/configure.log"
        summary+=("$suite: FAILED to configure")
        failed=1
        continue
    fi
    if ! cmake --build "$build" -j"$jobs"; then
        summary+=("$suite: FAILED to build")
        failed=1
        continue
    fi
    if [ -n "$build_only" ]; then
        summary+=("$suite: built in $build ($((SECONDS - start)) s)")
        continue
    fi
    # The Windows tests install and unpack the packages, in Wine prefixes made once before them.
    if [ "$suite" = windows ] && ! (cd "$build" && cpack >/dev/null && cd - >/dev/null &&
            scripts/wine-run.sh cmd /c exit >/dev/null 2>&1 &&
            WINEPREFIX="$PWD/$build/wineprefix-player" scripts/wine-run.sh cmd /c exit >/dev/null 2>&1); then
        summary+=("$suite: FAILED to package or to prepare Wine")
        failed=1
        continue
    fi
    echo "== $suite: tests"
    ctest_args=(--test-dir "$build" --output-on-failure -j"$jobs")
    if [ -n "$filter" ]; then
        count=$(ctest --test-dir "$build" -N -R "$filter" | sed -n 's/^Total Tests: //p')
        if [ "${count:-0}" -eq 0 ]; then
            summary+=("$suite: no test matches $filter")
            continue
        fi
        ctest_args+=(-R "$filter")
    else
        # A build configured without its tests must not pass as an empty run.
        ctest_args+=(--no-tests=error)
    fi
    matched=1
    # The unit programs share the build's Wine prefix. Its Wine server stays up for the whole run:
    # one that ends between two programs (after its idle seconds) can turn away the next one. Its
    # service processes are started here, with no test's output to hold open.
    if [ "$suite" = windows ]; then
        WINEPREFIX="$PWD/$build/wineprefix" wineserver -p
        scripts/wine-run.sh cmd /c exit >/dev/null 2>&1 </dev/null
    fi
    ctest "${ctest_args[@]}" 2>&1 | tee "$build/test.log"
    status=${PIPESTATUS[0]}
    [ "$suite" = windows ] && WINEPREFIX="$PWD/$build/wineprefix" wineserver -k
    result=$(grep -E '^[0-9]+% tests passed' "$build/test.log" | tail -n1)
    [ -n "$result" ] || result="no result (ctest exited with $status)"
    if [ "$status" -ne 0 ]; then
        failed=1
        summary+=("$suite: FAILED: $result ($((SECONDS - start)) s)")
        while read -r line; do
            summary+=("    $line")
        done < <(sed -n '/The following tests FAILED:/,/^Errors while running/p' "$build/test.log" |
                 grep -E '^\s+[0-9]+ - ')
    else
        summary+=("$suite: $result ($((SECONDS - start)) s)")
    fi
done

written=$(comm -13 <(echo "$before") <(untracked))
if [ -n "$written" ]; then
    failed=1
    summary+=("source tree: FAILED: the tests wrote into it:")
    while read -r line; do
        summary+=("    $line")
    done <<<"$written"
fi
if [ -n "$filter" ] && [ -z "$build_only" ] && [ "$matched" -eq 0 ]; then
    failed=1
    summary+=("no suite has a test that matches $filter")
fi

echo
echo "== summary"
printf '%s\n' "${summary[@]}"
if [ -n "$build_only" ]; then
    [ "$failed" -eq 0 ] && echo "built" || echo "FAILED"
else
    [ "$failed" -eq 0 ] && echo "all suites passed" || echo "FAILED"
fi
exit "$failed"
