# Builds for the browser (WebAssembly) with Debian's emscripten. The web dependencies come from the
# prefix given in BEATMIRE_WEB_DEPS (scripts/web-deps.sh).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Debian's emscripten finds its own JavaScript modules there: for the checks of the configuration,
set(ENV{NODE_PATH} /usr/share/nodejs)

if(BEATMIRE_WEB_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${BEATMIRE_WEB_DEPS})
  list(APPEND CMAKE_PREFIX_PATH ${BEATMIRE_WEB_DEPS})
  set(ENV{PKG_CONFIG_LIBDIR} ${BEATMIRE_WEB_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# And so does every link of the build, wherever it is started from.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
