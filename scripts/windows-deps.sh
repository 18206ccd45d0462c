#!/usr/bin/env bash
# Builds the Windows dependencies with mingw-w64 from Debian's own source packages, at the versions
# of the Linux build's packages, into a cache outside the clone keyed by those versions, and prints
# the cache's path. A cache that is complete is used as it is.
#
#   scripts/windows-deps.sh            # prints the prefix, building it first when needed
#
# SDL2, SDL2_mixer (with its own MP3 decoder, dr_mp3), GLEW, Dear ImGui and GoogleTest are built
# as static libraries, so the game's executable needs no DLL of theirs; stb's headers are taken
# from the system's libstb-dev as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# shellcheck source=scripts/deps-common.sh
source scripts/deps-common.sh
packages=(libsdl2-dev libsdl2-mixer-dev libglew-dev libimgui-dev googletest)
key=""
for p in "${packages[@]}" libstb-dev; do key+="$(source_of "$p")-$(version_of "$p")_"; done
key+="$(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix)"
# A short, stable name for the set of versions; the full list is kept inside.
hash=$(printf '%s' "$key" | sha256sum | cut -c1-12)
cache="${BEATMIRE_USER_CACHE_HOME:-${XDG_CACHE_HOME:-$HOME/.cache}}/beatmire"
prefix="$cache/windows-deps-$hash"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/windows-deps-build-$hash"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
log="$work/build.log"
echo "Building the Windows dependencies into $prefix (log: $log)" >&2
debian_fetch_sources "$work" "$log" "${packages[@]}"
src_dir() { debian_source_dir "$work" "$1"; }
mingw=x86_64-w64-mingw32
jobs=$(nproc)
cmake_cross=(-G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
             -DBEATMIRE_WINDOWS_DEPS="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release
             -DBUILD_SHARED_LIBS=OFF)
build_cmake() {  # source folder, then its options
  local src=$1
  shift
  cmake -S "$src" -B "$src/build-win64" "${cmake_cross[@]}" "$@" >>"$log" 2>&1
  cmake --build "$src/build-win64" -j"$jobs" >>"$log" 2>&1
  cmake --install "$src/build-win64" >>"$log" 2>&1
}

echo "  SDL2" >&2
build_cmake "$(src_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON

echo "  SDL2_mixer" >&2
# WAV and MP3 are the formats the game plays; MP3 through the library's own dr_mp3.
build_cmake "$(src_dir libsdl2-mixer)" "${sdl2_mixer_options[@]}"

# The static library's own pkg-config file (the library installs one only for a shared build).
mixer_version=$(version_of libsdl2-mixer-dev)
cat > "$prefix/lib/pkgconfig/SDL2_mixer.pc" <<EOF
prefix=$prefix
Name: SDL2_mixer
Description: mixer library for Simple DirectMedia Layer
Version: ${mixer_version%%+*}
Requires: sdl2
Libs: -L\${prefix}/lib -lSDL2_mixer
Cflags: -I\${prefix}/include/SDL2
EOF
# SDL2's file makes every program that links it a GUI program; the game's build says which are.
sed -i 's/ -mwindows//g' "$prefix/lib/pkgconfig/sdl2.pc"

echo "  GLEW" >&2
glew=$(src_dir glew)
build_cmake "$glew/build/cmake" -DBUILD_UTILS=OFF
# GLEW's static library is used through its pkg-config file, which must say so to the compiler.
# Windows has no GLU package to require, and opengl32 is what GLEW needs.
sed -i 's/^Cflags: \(.*\)$/Cflags: \1 -DGLEW_STATIC/; s/-lglew32\b/-lglew32s -lopengl32/; /^Requires: glu/d' \
  "$prefix/lib/pkgconfig/glew.pc"
[ -f "$prefix/lib/libglew32s.a" ] || cp "$prefix/lib/libglew32.a" "$prefix/lib/libglew32s.a"

echo "  Dear ImGui" >&2
# With the OpenGL 3 backend the engine uses.
build_imgui "$(src_dir imgui)" "$prefix" "$log" $mingw-g++-posix $mingw-gcc-ar-posix
imgui_version=$(version_of libimgui-dev)
cat > "$prefix/lib/pkgconfig/imgui.pc" <<EOF
prefix=$prefix
Name: imgui
Description: Dear ImGui with its OpenGL 3 backend
Version: ${imgui_version%%+*}
Libs: -L\${prefix}/lib -limgui -lopengl32 -limm32
Cflags: -I\${prefix}/include/imgui -I\${prefix}/include
EOF

echo "  GoogleTest" >&2
build_cmake "$(src_dir googletest)" -Dgtest_disable_pthreads=OFF -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON

printf '%s\n' "$key" | tr '_' '\n' > "$prefix/versions.txt"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
