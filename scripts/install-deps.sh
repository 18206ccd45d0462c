#!/usr/bin/env bash
# Installs the Debian 12 packages Beatmire needs to build, run and test, when any is missing.
#
#   scripts/install-deps.sh            # the desktop and Windows builds and their tests
#   scripts/install-deps.sh --web      # and the browser build (emscripten)
#   scripts/install-deps.sh --web-test # and the browser build's tests (headless Chromium)
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libglew-dev libstb-dev libimgui-dev libx11-dev
  libgtest-dev libbenchmark-dev libsfml-dev liballegro5-dev
  xvfb xauth xdotool x11-apps x11-utils python3 libgl1-mesa-dri libglx-mesa0 mesa-utils
  fonts-dejavu-core lame zlib1g-dev
  desktop-file-utils appstream dpkg-dev file
  clang libclang-rt-14-dev clang-format clang-tidy
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 nsis unzip
)
case ${1:-} in
--web) packages+=(emscripten) ;;
--web-test) packages+=(emscripten nodejs chromium chromium-driver python3-selenium python3-pil) ;;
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
