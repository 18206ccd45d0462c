#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from the repository root.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --game
# A build folder of its own: the tests' builds keep their options.
cmake -S . -B build/play -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBEATMIRE_SANITIZE=OFF -DBEATMIRE_TESTS=OFF \
    -DBEATMIRE_BENCH=OFF -DBEATMIRE_TOOLS=OFF >/dev/null
cmake --build build/play --target beatmire -j"$(nproc)"
exec build/play/beatmire
