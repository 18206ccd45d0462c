# The Windows program, its install and its packages.

# A GUI program (no console window of its own) named as Windows players know it, with the icon,
# the version information and the manifest as resources.
set(BEATMIRE_FILE_VERSION ${PROJECT_VERSION}.0)
string(REPLACE "." "," BEATMIRE_RC_VERSION ${BEATMIRE_FILE_VERSION})
configure_file(desktop/windows/Beatmire.manifest Beatmire.manifest @ONLY)
configure_file(desktop/windows/Beatmire.rc.in Beatmire.rc @ONLY)
target_sources(beatmire PRIVATE ${PROJECT_BINARY_DIR}/Beatmire.rc)
# The resource compiler's inputs, which the build does not see by itself.
set_source_files_properties(${PROJECT_BINARY_DIR}/Beatmire.rc PROPERTIES OBJECT_DEPENDS
  "${PROJECT_BINARY_DIR}/Beatmire.manifest;${PROJECT_SOURCE_DIR}/desktop/windows/Beatmire.ico")
set_target_properties(beatmire PROPERTIES OUTPUT_NAME Beatmire WIN32_EXECUTABLE ON)

# One folder: the program, data/ beside it, the licence, the notices of the libraries linked into
# the program and a short read-me; zipped as it is, and behind an installer for the current user.
install(TARGETS beatmire RUNTIME DESTINATION .)
install(DIRECTORY data/ DESTINATION data)
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
include(cmake/ThirdPartyNotices.cmake)
beatmire_third_party_notices(${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt CRLF
  INTRO "Beatmire.exe has the code of these libraries linked in, and each keeps its own licence, given here as the Debian source package it was built from states it."
  LIBRARIES "SDL2=libsdl2-dev" "SDL2_mixer, with its MP3 decoder dr_mp3=libsdl2-mixer-dev" "GLEW=libglew-dev"
            "Dear ImGui=libimgui-dev" "stb=libstb-dev" "mingw-w64 runtime and winpthreads=mingw-w64-x86-64-dev"
            "GCC runtime: libgcc and libstdc++=gcc-mingw-w64-x86-64-posix-runtime")
install(FILES ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt DESTINATION .)
configure_file(desktop/windows/README.txt README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Beatmire)
set(CPACK_PACKAGE_VENDOR "The Beatmire team")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Beatmire)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Beatmire)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D action game: catch the enemies' notes with a shield and send them back")
# The licence page flows the text to its own width: our line breaks inside a paragraph would only
# break its lines raggedly.
file(READ LICENSE BEATMIRE_LICENCE)
string(REGEX REPLACE "([^\n])\n([^\n])" "\\1 \\2" BEATMIRE_LICENCE "${BEATMIRE_LICENCE}")
file(WRITE ${PROJECT_BINARY_DIR}/LICENSE-unwrapped.txt "${BEATMIRE_LICENCE}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/LICENSE-unwrapped.txt)
set(CPACK_STRIP_FILES ON)
# The installer is our own script (desktop/windows/NSIS.template.in): CPack's asks for
# administrator rights and installs for every user.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/desktop/windows)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/desktop/windows/Beatmire.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/desktop/windows/Beatmire.ico)
# The pages' pictures (spritegen --windows).
set(CPACK_BEATMIRE_ART ${PROJECT_SOURCE_DIR}/desktop/windows)
# beatmire-<version>-win64.zip and beatmire-<version>-win64-setup.exe.
configure_file(desktop/windows/CPackOptions.cmake.in CPackOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackOptions.cmake)
include(CPack)
