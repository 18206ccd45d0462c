#!/usr/bin/env bash
# Installs what is missing, builds a release of the game alone and makes the Debian package
# beatmire_<version>_amd64.deb in the repository root (its dependencies read from the binary).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DBEATMIRE_TESTS=OFF -DBEATMIRE_BENCH=OFF \
  -DBEATMIRE_TOOLS=OFF >/dev/null
cmake --build build/package --target beatmire -j"$(nproc)"
rm -f build/package/deb/beatmire_*.deb
cpack --config build/package/CPackConfig.cmake -B build/package/deb >/dev/null
cp build/package/deb/beatmire_*_amd64.deb .
ls beatmire_*_amd64.deb
