# The browser game: beatmire.html (renamed index.html in the package), its .js and .wasm, and
# the data preloaded into one .data file that the page fetches before the game starts.

set(BEATMIRE_WEB_DIR ${PROJECT_SOURCE_DIR}/desktop/web)
file(WRITE ${PROJECT_BINARY_DIR}/web-library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# A program made a page: <target>.html, .js, .wasm and .data.
function(beatmire_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX .html)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    # SDL's audio resumes the page's audio context on the player's first input. The list is read
    # from a file: make would take its dollar signs for its own.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/web-library-functions.json
    -sMINIFY_HTML=0
    -lidbfs.js
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
    "SHELL:--shell-file ${BEATMIRE_WEB_DIR}/shell.html"
    "SHELL:--pre-js ${BEATMIRE_WEB_DIR}/pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${BEATMIRE_WEB_DIR}/shell.html ${BEATMIRE_WEB_DIR}/pre.js)
endfunction()
beatmire_web_page(beatmire)

# The notices of the libraries compiled into the page's program: emscripten's C and C++ libraries
# and runtime are in it too.
include(${PROJECT_SOURCE_DIR}/cmake/ThirdPartyNotices.cmake)
beatmire_third_party_notices(${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt
  INTRO "Beatmire in the browser (beatmire.wasm and beatmire.js) has the code of these libraries in it, and each keeps its own licence, given here as the Debian source package it was built from states it."
  LIBRARIES "SDL2=libsdl2-dev" "SDL2_mixer, with its MP3 decoder dr_mp3=libsdl2-mixer-dev"
            "Dear ImGui=libimgui-dev" "stb=libstb-dev"
            "emscripten: its C library (musl), C++ library (libc++) and runtime=emscripten")

# beatmire-<version>-web.zip: the page with its icon, the game, its data, our licence and the
# libraries' notices.
set(BEATMIRE_WEB_PACKAGE ${PROJECT_BINARY_DIR}/beatmire-${PROJECT_VERSION}-web)
add_custom_target(web_package ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${BEATMIRE_WEB_PACKAGE} ${BEATMIRE_WEB_PACKAGE}.zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BEATMIRE_WEB_PACKAGE}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:beatmire> ${BEATMIRE_WEB_PACKAGE}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:beatmire>/beatmire.js $<TARGET_FILE_DIR:beatmire>/beatmire.wasm
          $<TARGET_FILE_DIR:beatmire>/beatmire.data ${BEATMIRE_WEB_PACKAGE}/
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/FavIcon.ico ${BEATMIRE_WEB_PACKAGE}/favicon.ico
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${BEATMIRE_WEB_PACKAGE}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt ${BEATMIRE_WEB_PACKAGE}/
  COMMAND ${CMAKE_COMMAND} -E chdir ${BEATMIRE_WEB_PACKAGE}
          ${CMAKE_COMMAND} -E tar cf ${BEATMIRE_WEB_PACKAGE}.zip --format=zip
          index.html beatmire.js beatmire.wasm beatmire.data favicon.ico LICENSE.txt THIRD-PARTY-NOTICES.txt
  DEPENDS beatmire
  VERBATIM)
