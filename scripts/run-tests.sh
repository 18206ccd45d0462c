#!/usr/bin/env bash
# Runs the tests of the three builds made by scripts/test.sh, on the display it is given.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
ctest --test-dir build/release --output-on-failure -j"$jobs"
ctest --test-dir build/asan --output-on-failure -j"$jobs"
ctest --test-dir build/windows --output-on-failure -j"$jobs"
