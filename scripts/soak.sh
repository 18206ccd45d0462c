#!/usr/bin/env bash
# The long soak (bench/soak.cpp): a bot plays 30 minutes of frames of the real game at full speed
# with seeded random input, on a virtual display of 800 x 600 of its own. Not part of the tests:
# it takes several minutes. Arguments: minutes of frames and seed (30 and 1 unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
# A build folder of its own: the tests' builds keep their options.
cmake -S . -B build/soak -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBEATMIRE_SANITIZE=OFF -DBEATMIRE_TESTS=OFF \
    -DBEATMIRE_BENCH=ON -DBEATMIRE_TOOLS=OFF >/dev/null
cmake --build build/soak -j"$(nproc)" --target soak
export BEATMIRE_NO_DIALOGS=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
# The single-instance lock is not taken by the soak, but the runtime folder keeps it apart anyway.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
start=$(date +%s)
xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" build/soak/bench/soak "${1:-30}" "${2:-1}"
echo "took $(($(date +%s) - start)) s"
