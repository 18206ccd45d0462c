#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (60 s unless given) on a
# scratch copy of its seed folder, so the seeds under fuzz/corpus stay as committed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
seconds="${1:-60}"

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBEATMIRE_TESTS=OFF \
  -DBEATMIRE_BENCH=OFF >/dev/null
cmake --build build/fuzz -j"$(nproc)" --target fuzz_animation_data fuzz_icon_file fuzz_room_layout

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in animation_data:animation icon_file:icon room_layout:rooms; do
  name=${target%%:*}
  seeds=${target##*:}
  mkdir -p "$scratch/$seeds"
  build/fuzz/fuzz/fuzz_$name -max_total_time="$seconds" -max_len=8192 "$scratch/$seeds" "fuzz/corpus/$seeds"
done
