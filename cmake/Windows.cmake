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

# One folder: the program, data/ beside it, the licence and a short read-me; zipped as it is, and
# behind an installer for the current user.
install(TARGETS beatmire RUNTIME DESTINATION .)
install(DIRECTORY data/ DESTINATION data)
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
configure_file(desktop/windows/README.txt README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Beatmire)
set(CPACK_PACKAGE_VENDOR "The Beatmire team")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Beatmire)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Beatmire)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D action game: catch the enemies' notes with a shield and send them back")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# The installer is our own script (desktop/windows/NSIS.template.in): CPack's asks for
# administrator rights and installs for every user.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/desktop/windows)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/data/FavIcon.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/data/FavIcon.ico)
# beatmire-<version>-win64.zip and beatmire-<version>-win64-setup.exe.
configure_file(desktop/windows/CPackOptions.cmake.in CPackOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackOptions.cmake)
include(CPack)
