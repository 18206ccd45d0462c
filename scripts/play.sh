#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from the repository root.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBEATMIRE_TESTS=OFF -DBEATMIRE_BENCH=OFF >/dev/null
cmake --build build/release --target beatmire -j"$(nproc)"
exec build/release/beatmire
