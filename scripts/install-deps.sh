#!/usr/bin/env bash
# Installs the Debian 12 packages Beatmire needs, when any is missing:
#
#   scripts/install-deps.sh          everything: build, run and test all four suites, package,
#                                    cross-build for Windows, build for the browser, fuzz, benchmark
#   scripts/install-deps.sh --game   only what building and running the game needs (scripts/play.sh)
#   scripts/install-deps.sh --web    what building the game for the browser needs (scripts/web.sh)
set -euo pipefail

game=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libglew-dev libstb-dev libimgui-dev libx11-dev
  libgl1-mesa-dri libglx-mesa0
)
rest=(
  libgtest-dev libbenchmark-dev libsfml-dev liballegro5-dev
  xvfb xauth xdotool x11-apps x11-utils python3 mesa-utils
  fonts-dejavu-core lame zlib1g-dev
  desktop-file-utils appstream dpkg-dev file
  clang libclang-rt-14-dev clang-format clang-tidy
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 nsis unzip
  emscripten nodejs chromium chromium-driver python3-selenium python3-pil
)
web=(build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev googletest dpkg-dev
     python3 emscripten)
case ${1:-} in
"") packages=("${game[@]}" "${rest[@]}") ;;
--game) packages=("${game[@]}") ;;
--web) packages=("${web[@]}") ;;
*) echo "usage: scripts/install-deps.sh [--game | --web]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
