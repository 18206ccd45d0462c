#!/usr/bin/env bash
# The Windows game, cross-built on this Debian machine: installs what is missing, builds the
# Windows dependencies once (scripts/windows-deps.sh, cached outside the clone), cross-builds
# Beatmire.exe and its window-free tests with mingw-w64, and writes the portable zip and the
# installer at the repository root:
#
#   scripts/windows.sh           # beatmire-<version>-win64.zip, beatmire-<version>-win64-setup.exe
#   scripts/windows.sh --test    # the same, then every Windows test under Wine (on a virtual
#                                # display when there is none), beside a Linux release build
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

deps=$(scripts/windows-deps.sh)
jobs=$(nproc)
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DBEATMIRE_WINDOWS_DEPS="$deps" -DCMAKE_BUILD_TYPE=Release -DBEATMIRE_WERROR=ON \
  -DBEATMIRE_TOOLS=OFF -DBEATMIRE_BENCH=OFF >/dev/null
cmake --build build/windows -j"$jobs"
(cd build/windows && cpack >/dev/null)
cp build/windows/beatmire-*-win64.zip build/windows/beatmire-*-win64-setup.exe .
ls beatmire-*-win64.zip beatmire-*-win64-setup.exe

# Wine's first start in a new prefix takes a while; it is done once here, not by tests in parallel.
# The black-box tests play on displays of their own, with a prefix of their own.
scripts/wine-run.sh cmd /c exit >/dev/null 2>&1 || true
WINEPREFIX="$PWD/build/windows/wineprefix-player" scripts/wine-run.sh cmd /c exit >/dev/null 2>&1 || true

[ "${1:-}" = "--test" ] || exit 0

# The cross-system tests compare with the Linux program and replay in its tests.
if [ ! -x build/release/beatmire ] || [ ! -x build/release/tests/test_game_gameplay ]; then
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBEATMIRE_WERROR=ON >/dev/null
  cmake --build build/release -j"$jobs" --target beatmire test_game_gameplay
fi
export BEATMIRE_NO_DIALOGS=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
if [ -n "${DISPLAY:-}" ]; then
  ctest --test-dir build/windows --output-on-failure -j"$jobs"
else
  xvfb-run -a -s "-screen 0 1680x1200x24 -nolisten tcp" ctest --test-dir build/windows --output-on-failure -j"$jobs"
fi
