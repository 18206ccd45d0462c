#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (60 s unless given), in as
# many processes side by side as the second argument says (1 unless given), on a scratch copy of
# its seed folder, so the seeds under fuzz/corpus stay as committed. A third argument names the
# targets to run (all unless given). Each target's executions and findings end its run.
#
# An input that crashes or hangs a target, or makes it allocate more than 64 MB at once, is
# written to build/fuzz/findings: add it to the target's folder under fuzz/corpus with the fix,
# so that the test build replays it ever after (tests/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/install-deps.sh
seconds="${1:-60}"
processes="${2:-1}"
only="${3:-}"

# target:seed folder
targets="animation_data:animation icon_file:icon room_layout:rooms journal:journal image:image sound:sound"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBEATMIRE_TESTS=OFF \
  -DBEATMIRE_BENCH=OFF -DBEATMIRE_TOOLS=OFF >/dev/null
names=""
for target in $targets; do
  name=${target%%:*}
  if [ -z "$only" ] || [[ " $only " == *" $name "* ]]; then
    names="$names $name"
  fi
done
cmake --build build/fuzz -j"$(nproc)" --target $(for name in $names; do printf 'fuzz_%s ' "$name"; done)

findings="$root/build/fuzz/findings"
mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for target in $targets; do
  name=${target%%:*}
  seeds=${target##*:}
  [[ " $names " == *" $name "* ]] || continue
  mkdir -p "$scratch/$name/corpus"
  before=$(ls "$findings" | grep -c "^$name-" || true)
  # Each process writes its log (fuzz-N.log) into the working folder. The journal's replay says
  # on standard error where a journal fell short, once per input: -close_fd_mask keeps that out.
  (cd "$scratch/$name" &&
    "$root/build/fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=8192 -timeout=10 -malloc_limit_mb=64 \
      -close_fd_mask=2 -print_final_stats=1 -jobs="$processes" -workers="$processes" \
      -artifact_prefix="$findings/$name-" corpus "$root/fuzz/corpus/$seeds" >/dev/null 2>&1) || status=1
  runs=$(cat "$scratch/$name"/fuzz-*.log | sed -n 's/^stat::number_of_executed_units: *//p' |
    awk '{ total += $1 } END { print total + 0 }')
  found=$(($(ls "$findings" | grep -c "^$name-" || true) - before))
  echo "fuzz_$name: $runs executions in $seconds s on $processes processes, $found findings"
  if [ "$found" -gt 0 ]; then
    status=1
    grep -h -A3 "ERROR\|deadly\|timeout" "$scratch/$name"/fuzz-*.log | head -40
  fi
done
exit $status
