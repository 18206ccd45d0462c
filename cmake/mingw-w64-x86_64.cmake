# Cross-builds for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which
# std::thread needs). The Windows dependencies come from the prefix given in CMAKE_PREFIX_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BEATMIRE_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BEATMIRE_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BEATMIRE_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${BEATMIRE_MINGW}-windres)
set(CMAKE_AR ${BEATMIRE_MINGW}-gcc-ar-posix)
set(CMAKE_RANLIB ${BEATMIRE_MINGW}-gcc-ranlib-posix)

set(CMAKE_FIND_ROOT_PATH /usr/${BEATMIRE_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# BEATMIRE_WINDOWS_DEPS: the prefix the Windows dependencies were installed into. Their libraries
# are static, so pkg-config is asked for what they link in turn.
if(BEATMIRE_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${BEATMIRE_WINDOWS_DEPS})
  list(APPEND CMAKE_PREFIX_PATH ${BEATMIRE_WINDOWS_DEPS})
  set(ENV{PKG_CONFIG_LIBDIR} ${BEATMIRE_WINDOWS_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  set(PKG_CONFIG_ARGN --static)
endif()

# ctest starts the Windows programs under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
