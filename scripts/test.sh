#!/usr/bin/env bash
# Installs what is missing, builds a release, a sanitizer build and the Windows build, and runs
# every test in each (the data generators and their reproduction checks only in the release build,
# the Windows tests under Wine).
# Without a display it starts a virtual one, so the tests use real OpenGL (Mesa) and real SDL.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBEATMIRE_WERROR=ON >/dev/null
cmake --build build/release -j"$jobs"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DBEATMIRE_SANITIZE=ON -DBEATMIRE_WERROR=ON -DBEATMIRE_BENCH=OFF -DBEATMIRE_TOOLS=OFF >/dev/null
cmake --build build/asan -j"$jobs"
# The Windows program, its tests and its packages, cross-built; its tests run under Wine.
scripts/windows.sh >/dev/null

# Nobody answers dialogs in a test run: their text goes to standard error instead.
export BEATMIRE_NO_DIALOGS=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# GCC 12's sanitizer runtime can mistake a dynamic TLS block for an old glibc layout when it
# intercepts __tls_get_addr, and the leak checker's tracer then crashes at exit (Mesa and SDL use
# dynamic TLS); without the interception the leak check itself is unchanged.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Many test processes run at once; Mesa's software rasteriser would start a thread per core in
# each of them, which only adds load (and gives the leak checker more threads to stop at exit).
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"

# The virtual display covers the largest window the tests make (1600 x 1200) and is wider than
# 4:3, as the fitting tests need; the screens that start fullscreen draw no more than that.
if [ -n "${DISPLAY:-}" ]; then
  scripts/run-tests.sh "$jobs"
else
  xvfb-run -a -s "-screen 0 1680x1200x24 -nolisten tcp" scripts/run-tests.sh "$jobs"
fi
