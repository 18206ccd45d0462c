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

# Two builds of one commit give the same bytes: the program's header, the zip's entries and the
# installer are dated with the commit's time (SOURCE_DATE_EPOCH, which the linker, CPack and NSIS
# read), taken again at every build.
set(BEATMIRE_EPOCH_FILE ${PROJECT_BINARY_DIR}/source-date-epoch)
add_custom_target(source_date_epoch
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DOUTPUT=${BEATMIRE_EPOCH_FILE}
          -P ${PROJECT_SOURCE_DIR}/cmake/SourceDateEpoch.cmake
  BYPRODUCTS ${BEATMIRE_EPOCH_FILE} VERBATIM)
add_dependencies(beatmire source_date_epoch)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/with-source-date.sh CONTENT
  "#!/bin/sh\nSOURCE_DATE_EPOCH=$(cat '${BEATMIRE_EPOCH_FILE}')\nexport SOURCE_DATE_EPOCH\nexec \"$@\"\n")
set_target_properties(beatmire PROPERTIES LINK_DEPENDS ${BEATMIRE_EPOCH_FILE}
  RULE_LAUNCH_LINK "sh ${PROJECT_BINARY_DIR}/with-source-date.sh")
# A program run from this build folder finds the source tree's data through this link (the
# program's own folder is searched), so that it carries no path of the machine it was built on.
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${PROJECT_BINARY_DIR}/data SYMBOLIC)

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
# break its lines raggedly. A line that ends short (a title) keeps its break.
execute_process(
  COMMAND awk "NR > 1 { if (length(line) >= 60 && $0 != \"\") { line = line \" \" $0; next }; print line } { line = $0 } END { print line }"
          ${PROJECT_SOURCE_DIR}/LICENSE
  OUTPUT_FILE ${PROJECT_BINARY_DIR}/LICENSE-unwrapped.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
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
