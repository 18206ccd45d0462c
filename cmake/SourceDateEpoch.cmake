# Writes the time the packages are dated with into OUTPUT (cmake -DSOURCE=<tree> -DOUTPUT=<file>
# -P SourceDateEpoch.cmake): SOURCE_DATE_EPOCH when the caller set it, else the time of the source
# tree's commit, else 0. The file changes only when the time does, so that the program is linked
# again then and only then.
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND git -C "${SOURCE}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result ERROR_QUIET)
  if(NOT result EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    set(epoch 0)
  endif()
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${epoch}\n")
