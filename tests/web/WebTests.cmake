# The tests of the browser build. The window-free programs are compiled with emscripten and run
# whole under Node (one process each), reading the source tree's files through Node's own file
# system; the page itself is played in headless Chromium by web_play.py.
#
# Cases that start SDL's video or audio (a window, events, the pads, the sound device) or other
# processes are left out: under Node there is no page for SDL's video, no audio and no fork. So
# are /proc/self/exe, FIFOs and devices (NativePathTest), which the Linux build's suite covers.
keep_test_sources(
  FOLDERS KECore KECore/Platform game/objects game/gameplay data
  DROP KECore/WindowTest.cpp KECore/MainLoopTest.cpp KECore/HarnessTest.cpp KECore/GamepadTest.cpp
       KECore/InputTest.cpp KECore/JournalTest.cpp KECore/Platform/ProcessTest.cpp
       KECore/Platform/VirtualPadTest.cpp KECore/Platform/EventTranslationTest.cpp
       KECore/Platform/PadMappingTest.cpp KECore/Platform/NativePathTest.cpp
       game/gameplay/DeterminismTest.cpp game/gameplay/PlayInputTest.cpp game/gameplay/SquelchTest.cpp
       game/objects/ObjectDrawTest.cpp data/SoundsTest.cpp data/DataPathsTest.cpp)
# Single cases that read back what the game wrote to standard error: GoogleTest's capture of it
# sees nothing of emscripten's.
set(WEB_TEST_FILTER_test_game_gameplay -RoomReader.NothingToBuildWithoutAFileOrWithoutASeparator)

# Node's file system as the program's own, the exit code as the process's. The renderer links
# against WebGL2 though no case here draws. Compiled at once: this emscripten fetches the .wasm
# with fetch() wherever there is one, and Node's (since Node 18) cannot read a file path.
target_link_options(test_support PUBLIC -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    -sALLOW_MEMORY_GROWTH=1 -sMAX_WEBGL_VERSION=2 -sWASM_ASYNC_COMPILATION=0)

function(add_web_test name rel)
  set(filter "")
  if(DEFINED WEB_TEST_FILTER_${name})
    set(filter --gtest_filter=${WEB_TEST_FILTER_${name}})
  endif()
  add_test(NAME ${name} COMMAND ${name} ${filter} WORKING_DIRECTORY ${TEST_RUN_DIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 LABELS "web;${rel}")
endfunction()

# The real game with a probe that tells the page's tests what it is doing, and the page played in
# headless Chromium: the package's page for the way to the main menu, the probe's for play.
function(add_web_page_tests)
  add_executable(beatmire_probe ${PROJECT_SOURCE_DIR}/game/main.cpp ${CMAKE_CURRENT_SOURCE_DIR}/web/WebProbe.cpp)
  target_link_libraries(beatmire_probe PRIVATE beatmire_game)
  target_compile_options(beatmire_probe PRIVATE ${BEATMIRE_WARNINGS})
  beatmire_web_page(beatmire_probe)
  set_target_properties(beatmire_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  add_test(NAME web_play COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/web_play.py
           ${PROJECT_BINARY_DIR} ${BEATMIRE_WEB_PACKAGE} ${PROJECT_SOURCE_DIR}/docs/menu.png)
  set_tests_properties(web_play PROPERTIES TIMEOUT 600 LABELS "web;blackbox" WORKING_DIRECTORY ${TEST_RUN_DIR})
endfunction()
