#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (60 s unless given) on a
# scratch copy of its seed folder, so the seeds under fuzz/corpus stay as committed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
seconds="${1:-60}"

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBEATMIRE_TESTS=OFF \
  -DBEATMIRE_BENCH=OFF >/dev/null
cmake --build build/fuzz -j"$(nproc)" --target fuzz_animation_data

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build/fuzz/fuzz/fuzz_animation_data -max_total_time="$seconds" -max_len=4096 "$scratch" fuzz/corpus/animation
