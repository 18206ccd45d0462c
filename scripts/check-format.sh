#!/usr/bin/env bash
# Every C and C++ file of ours is formatted as the root .clang-format says. A file that differs
# fails the check, with the lines clang-format would change; `clang-format -i FILE` mends it, and
# `git clang-format` formats just the lines a change touches.
set -u
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/install-deps.sh)"; exit 1; }
mapfile -d '' files < <(find KECore game tests bench fuzz tools -type f \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 | sort -z)
clang-format --dry-run -Werror "${files[@]}"
