# Makes a zip of a folder that is the same bytes for the same files: the
# files in the order of their names, each dated at the last commit
# (SOURCE_DATE_EPOCH) in UTC, and nothing of the build machine's own (no
# owner, no access times: zip -X).
#   cmake -DFOLDER=<parent> -DNAME=<folder in it> -DZIP=<zip> -DEPOCH=<seconds> -P MakeZip.cmake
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
