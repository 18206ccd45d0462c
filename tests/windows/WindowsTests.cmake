# The tests of the Windows build, run under Wine (CMAKE_CROSSCOMPILING_EMULATOR).
#
# The window-free programs run whole, one Wine process each: a process per test case would spend
# most of the run starting Wine. Programs whose cases need what Wine does not give as Windows does
# (audio capture through SDL's disk driver, the pixel-exact screens of Mesa under X, fork) stay in
# the Linux build's suite.
#
# Cases that need a POSIX system or the Linux build's files, or what Wine does not give as Windows
# does (the audio output captured through SDL's disk driver), are left out.
keep_test_sources(
  FOLDERS KECore KECore/Platform game game/audio game/input game/objects game/gameplay data
  DROP KECore/WindowTest.cpp KECore/MainLoopTest.cpp KECore/HarnessTest.cpp KECore/Platform/ProcessTest.cpp
       KECore/Platform/NativePathTest.cpp game/audio/AudioOutputTest.cpp
       game/MainTest.cpp game/gameplay/SquelchTest.cpp)

# The POSIX calls the tests use, over the Windows C runtime.
target_compile_options(test_support PUBLIC -include ${CMAKE_CURRENT_SOURCE_DIR}/support/WindowsCompat.h)

function(add_windows_test name rel)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${TEST_RUN_DIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 LABELS "windows;${rel}")
endfunction()

# The Linux build the cross-system tests compare with and replay in.
set(BEATMIRE_LINUX_BUILD ${PROJECT_SOURCE_DIR}/build/release CACHE PATH "The Linux build the Windows tests compare with")

# The real Beatmire.exe and its installer under Wine, each on a virtual display of its own, and a
# second build of the packages compared with the build's own. The
# game's named mutex is one per Wine prefix, so the runs of the game take turns.
function(add_windows_blackbox_tests)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/windows)
  add_test(NAME windows_play COMMAND bash ${dir}/windows_play.sh ${PROJECT_BINARY_DIR} ${BEATMIRE_LINUX_BUILD}/beatmire)
  add_test(NAME windows_installer COMMAND bash ${dir}/windows_installer.sh ${PROJECT_BINARY_DIR})
  add_test(NAME windows_replay COMMAND bash ${dir}/windows_replay.sh ${PROJECT_BINARY_DIR} ${BEATMIRE_LINUX_BUILD})
  add_test(NAME windows_reproducible COMMAND bash ${dir}/windows_reproducible.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(windows_reproducible PROPERTIES TIMEOUT 600 LABELS "windows;blackbox")
  set_tests_properties(windows_play windows_installer windows_replay PROPERTIES
    TIMEOUT 600 LABELS "windows;blackbox" WORKING_DIRECTORY ${TEST_RUN_DIR})
  set_tests_properties(windows_play windows_installer PROPERTIES RESOURCE_LOCK beatmire_mutex)
endfunction()

# GCC 12 for mingw-w64 sees a copy of zero bytes out of an empty array as out of bounds.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/game/IconFileTest.cpp PROPERTIES COMPILE_OPTIONS -Wno-error=array-bounds)
