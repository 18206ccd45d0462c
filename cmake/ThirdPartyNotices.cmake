# The notices of the libraries linked into a package's program, written at configure time by
# scripts/third-party-notices.sh from the Debian packages they were built from:
#
#   beatmire_third_party_notices(<output> [CRLF] [INTRO <text>] LIBRARIES <name>=<package>[=<version>]...)
#
# A library whose package is missing stops the configuration: a package must never ship without
# the notices its libraries ask for.
function(beatmire_third_party_notices output)
  cmake_parse_arguments(PARSE_ARGV 1 NOTICES "CRLF" "INTRO" "LIBRARIES")
  set(options "")
  if(NOTICES_CRLF)
    list(APPEND options --crlf)
  endif()
  if(NOTICES_INTRO)
    list(APPEND options --intro "${NOTICES_INTRO}")
  endif()
  execute_process(
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/third-party-notices.sh ${options} ${output} ${NOTICES_LIBRARIES}
    RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The third-party notices could not be written: ${error}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scripts/third-party-notices.sh)
endfunction()
