# Makes a zip of a folder that is the same bytes for the same files: the
# files in the order of their names, each dated at SOURCE_DATE_EPOCH when that
# is set, else at the last commit of the source tree (when it is made, so a
# build of a later commit dates its zip anew), in UTC, and nothing of the
# build machine's own (no owner, no access times: zip -X).
#   cmake -DFOLDER=<parent> -DNAME=<folder in it> -DZIP=<zip> -DSOURCE=<source tree> -P MakeZip.cmake
set(EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NOT EPOCH)
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY "${SOURCE}"
    OUTPUT_VARIABLE EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT EPOCH)
  set(EPOCH 0)
endif()
find_program(ZIP_PROGRAM zip REQUIRED)
find_program(TOUCH_PROGRAM touch REQUIRED)
file(GLOB_RECURSE files RELATIVE "${FOLDER}" LIST_DIRECTORIES false "${FOLDER}/${NAME}/*")
list(SORT files)
string(REPLACE ";" "\n" list "${files}")
file(WRITE "${ZIP}.files" "${list}\n")
execute_process(COMMAND "${TOUCH_PROGRAM}" -d "@${EPOCH}" ${files}
  WORKING_DIRECTORY "${FOLDER}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${ZIP}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC "${ZIP_PROGRAM}" -X -q -9 "${ZIP}" -@
  INPUT_FILE "${ZIP}.files" WORKING_DIRECTORY "${FOLDER}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${ZIP}.files")
