# Prints what the build reads from a changelog, one NAME=VALUE a line, for
# the changelog test: cmake -DCHANGELOG=<file> -P print_changelog.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../packaging/Changelog.cmake")
# The releases are one a line: here on one line, "|" before each but the first.
kelvaro_read_changelog("${CHANGELOG}" KELVARO_CHANGELOG "|")
string(REPLACE "\n" "" KELVARO_CHANGELOG_RELEASES "${KELVARO_CHANGELOG_RELEASES}")
foreach(name VERSION DATE MONTH RELEASES)
  message(STATUS "${name}=${KELVARO_CHANGELOG_${name}}")
endforeach()
