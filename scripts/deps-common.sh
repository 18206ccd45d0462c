# Sourced by the scripts that build the dependencies for another platform (windows-deps.sh,
# web-deps.sh) from Debian's own source packages: fetching the sources of the installed versions,
# and the pieces both build alike.
#
#   debian_fetch_sources WORK LOG PACKAGE...    the sources of those binary packages, at the
#                                               versions installed here, unpacked into WORK
#   debian_source_dir WORK SOURCE-NAME          prints the folder of one unpacked source
#   sdl2_mixer_options                          SDL2_mixer's CMake options: WAV, and MP3 through
#                                               its own dr_mp3, nothing else
#   build_imgui SOURCE PREFIX LOG CXX AR FLAG...   Dear ImGui as a static library with its OpenGL 3
#                                               backend, compiled with CXX and the flags

version_of() { dpkg-query -W -f='${source:Version}' "$1"; }
source_of() { dpkg-query -W -f='${source:Package}' "$1"; }

# Through a private apt state, so the system's stays as it is, and apt verifies every file it
# fetches against the signed indexes.
debian_fetch_sources() {
  local work=$1 log=$2
  shift 2
  mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources.list.d"
  # The machine's own apt sources, as source lists.
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*deb\b.*$/Types: deb-src/' "$f" > "$work/apt/sources.list.d/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list > "$work/apt/sources.list.d/sources.list"
  fi
  local apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
                  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
                  -o APT::Sandbox::User=root -qq)
  apt-get "${apt_opts[@]}" update >>"$log" 2>&1
  local sources=() p
  for p in "$@"; do sources+=("$(source_of "$p")=$(version_of "$p")"); done
  (cd "$work" && apt-get "${apt_opts[@]}" source "${sources[@]}") >>"$log" 2>&1
}

debian_source_dir() { find "$1" -maxdepth 1 -type d -name "$2-[0-9]*" | head -n1; }

sdl2_mixer_options=(-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF)

# Built as Debian builds it (the same sources and stb settings); stb's rectangle packer and font
# rasteriser are compiled here from the system's stb headers, where Linux links them from libstb.
# The headers go to PREFIX/include/imgui (the backend's under backends/) and stb's to
# PREFIX/include/stb.
build_imgui() {
  local imgui=$1 prefix=$2 log=$3 cxx=$4 ar=$5
  shift 5
  local out="$imgui/build-$(basename "$prefix")"
  mkdir -p "$prefix/include/imgui/backends" "$prefix/include/stb" "$prefix/lib" "$out"
  cp /usr/include/stb/*.h "$prefix/include/stb/"
  printf '#define STB_RECT_PACK_IMPLEMENTATION\n#include <stb/stb_rect_pack.h>\n#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n' \
    > "$out/stb_impl.cpp"
  local objects=() s o
  for s in "$imgui"/imgui.cpp "$imgui"/imgui_draw.cpp "$imgui"/imgui_tables.cpp "$imgui"/imgui_widgets.cpp \
           "$imgui"/imgui_demo.cpp "$imgui"/backends/imgui_impl_opengl3.cpp "$out/stb_impl.cpp"; do
    o="$out/$(basename "${s%.cpp}").o"
    $cxx -O2 -std=c++17 -I"$imgui" -I"$prefix/include" "$@" \
      -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION -DIMGUI_STB_RECT_PACK_FILENAME='<stb/stb_rect_pack.h>' \
      -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION -DIMGUI_STB_TRUETYPE_FILENAME='<stb/stb_truetype.h>' \
      -c "$s" -o "$o" >>"$log" 2>&1 &
    objects+=("$o")
  done
  wait
  $ar rcs "$prefix/lib/libimgui.a" "${objects[@]}"
  cp "$imgui"/*.h "$prefix/include/imgui/"
  cp "$imgui"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
}
