#!/usr/bin/env bash
# The browser game, built on this Debian machine: installs what is missing (Debian's emscripten),
# builds the web dependencies once (scripts/web-deps.sh, cached outside the clone), builds the game
# for WebAssembly and WebGL2, and writes beatmire-<version>-web.zip at the repository root: the
# page (index.html), the game's .js, .wasm and .data, the licence and the libraries' notices, ready
# for any static web host.
#
#   scripts/web.sh                 # beatmire-<version>-web.zip
#   scripts/web.sh --serve [PORT]  # the same, then serves it on http://127.0.0.1:PORT/ (8000) to
#                                  # play in a browser of this machine, until Ctrl+C
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0
port=8000
case ${1:-} in
--serve) serve=1; port=${2:-8000} ;;
"") ;;
*) echo "usage: scripts/web.sh [--serve [PORT]]" >&2; exit 2 ;;
esac

scripts/install-deps.sh --web
deps=$(scripts/web-deps.sh)
# Debian's emscripten finds its own JavaScript modules there.
export NODE_PATH=/usr/share/nodejs
build=build/web-package
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/emscripten.cmake" -DBEATMIRE_WEB_DEPS="$deps" \
  -DCMAKE_BUILD_TYPE=Release -DBEATMIRE_WERROR=ON -DBEATMIRE_TESTS=OFF -DBEATMIRE_TOOLS=OFF \
  -DBEATMIRE_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target web_package
cp "$build"/beatmire-*-web.zip .
ls beatmire-*-web.zip

[ "$serve" -eq 1 ] || exit 0
site=$(find "$build" -maxdepth 1 -type d -name 'beatmire-*-web' | head -n1)
echo "Beatmire is at http://127.0.0.1:$port/ (Ctrl+C ends it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
