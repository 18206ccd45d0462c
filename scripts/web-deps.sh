#!/usr/bin/env bash
# Builds the web dependencies with emscripten from Debian's own source packages, at the versions of
# the Linux build's packages, into a cache outside the clone keyed by those versions and the
# compiler's, and prints the cache's path. A cache that is complete is used as it is.
#
#   scripts/web-deps.sh            # prints the prefix, building it first when needed
#
# SDL2, SDL2_mixer (WAV, and MP3 through its own dr_mp3), Dear ImGui and GoogleTest are built as
# static libraries; stb's headers are taken from the system's libstb-dev as they are. Debian's
# emscripten keeps a frozen cache without SDL2 of its own, so the pkg-config files name the
# libraries by path: emscripten would take -lSDL2 for its own port.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# shellcheck source=scripts/deps-common.sh
source scripts/deps-common.sh
packages=(libsdl2-dev libsdl2-mixer-dev libimgui-dev googletest)
key=""
for p in "${packages[@]}" libstb-dev; do key+="$(source_of "$p")-$(version_of "$p")_"; done
key+="emscripten-$(dpkg-query -W -f='${Version}' emscripten)"
hash=$(printf '%s' "$key" | sha256sum | cut -c1-12)
cache="${BEATMIRE_USER_CACHE_HOME:-${XDG_CACHE_HOME:-$HOME/.cache}}/beatmire"
prefix="$cache/web-deps-$hash"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/web-deps-build-$hash"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/lib/pkgconfig" "$prefix/include"
log="$work/build.log"
echo "Building the web dependencies into $prefix (log: $log)" >&2
debian_fetch_sources "$work" "$log" "${packages[@]}"
src_dir() { debian_source_dir "$work" "$1"; }

export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)
cmake_web=(-G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/emscripten.cmake"
           -DBEATMIRE_WEB_DEPS="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release
           -DBUILD_SHARED_LIBS=OFF)
build_cmake() {  # source folder, then its options
  local src=$1
  shift
  cmake -S "$src" -B "$src/build-web" "${cmake_web[@]}" "$@" >>"$log" 2>&1
  cmake --build "$src/build-web" -j"$jobs" >>"$log" 2>&1
  cmake --install "$src/build-web" >>"$log" 2>&1
}
library_version() { local v; v=$(version_of "$1"); v=${v%%+*}; echo "${v%%-*}"; }

echo "  SDL2" >&2
# No threads: the game runs on the page's one thread, without SharedArrayBuffer.
build_cmake "$(src_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
cat > "$prefix/lib/pkgconfig/sdl2.pc" <<PC
prefix=$prefix
Name: sdl2
Description: Simple DirectMedia Layer, for the browser
Version: $(library_version libsdl2-dev)
Libs: \${prefix}/lib/libSDL2.a
Cflags: -I\${prefix}/include/SDL2
PC

echo "  SDL2_mixer" >&2
build_cmake "$(src_dir libsdl2-mixer)" "${sdl2_mixer_options[@]}" -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cat > "$prefix/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$prefix
Name: SDL2_mixer
Description: mixer library for Simple DirectMedia Layer, for the browser
Version: $(library_version libsdl2-mixer-dev)
Requires: sdl2
Libs: \${prefix}/lib/libSDL2_mixer.a
Cflags: -I\${prefix}/include/SDL2
PC

echo "  Dear ImGui" >&2
# With the OpenGL ES 3 (WebGL2) backend.
build_imgui "$(src_dir imgui)" "$prefix" "$log" em++ emar -DIMGUI_IMPL_OPENGL_ES3
cat > "$prefix/lib/pkgconfig/imgui.pc" <<PC
prefix=$prefix
Name: imgui
Description: Dear ImGui with its OpenGL ES 3 backend
Version: $(library_version libimgui-dev)
Libs: \${prefix}/lib/libimgui.a
Cflags: -I\${prefix}/include/imgui -I\${prefix}/include -DIMGUI_IMPL_OPENGL_ES3
PC

echo "  GoogleTest" >&2
build_cmake "$(src_dir googletest)" -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON

printf '%s\n' "$key" | tr '_' '\n' > "$prefix/versions.txt"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
