# Reads the release history from a changelog in Debian's form (debian/changelog),
# the one place that names the releases and their dates.
#
# kelvaro_read_changelog(<file> <prefix> <indent>) sets, in the caller's scope:
#   <prefix>_VERSION   the newest entry's upstream version: no epoch, no
#                      Debian revision ("1.0" of "1:1.0-2")
#   <prefix>_DATE      the newest entry's date, YYYY-MM-DD
#   <prefix>_MONTH     the newest entry's month and year ("December 2026"),
#                      as the manual pages give their date
#   <prefix>_RELEASES  the AppStream <release> elements, newest first, one
#                      a line with <indent> before every line but the
#                      first: each upstream version once, with the date of
#                      its first entry, when it was released
# A line that begins an entry or a trailer that cannot be read is a fatal
# error naming the file and the line: a wrong date never reaches a package.
# Runs in a project and in script mode (cmake -P).

set(KELVARO_MONTH_ABBREVIATIONS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(KELVARO_MONTH_NAMES
    January February March April May June July August September October November December)

function(kelvaro_read_changelog file prefix indent)
  file(STRINGS "${file}" lines)
  set(versions "")
  set(version "")
  set(newest_version "")
  set(newest_date "")
  set(newest_month "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[a-z0-9]")
      if(NOT line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([0-9]+:)?([0-9][A-Za-z0-9.+~:-]*)\\) [^;]+;")
        message(FATAL_ERROR "${file}: not the first line of an entry: ${line}")
      endif()
      if(version)
        message(FATAL_ERROR "${file}: the entry of ${version} has no trailer line")
      endif()
      string(REGEX REPLACE "-[A-Za-z0-9.+~]+$" "" version "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^ -- ")
      if(NOT line MATCHES
         "^ -- [^<]+ <[^>]+>  (Mon|Tue|Wed|Thu|Fri|Sat|Sun), ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) [0-9][0-9]:[0-9][0-9]:[0-9][0-9] [+-][0-9][0-9][0-9][0-9]$")
        message(FATAL_ERROR "${file}: not a trailer line with a date: ${line}")
      endif()
      if(NOT version)
        message(FATAL_ERROR "${file}: a trailer line without an entry: ${line}")
      endif()
      set(day "${CMAKE_MATCH_2}")
      set(year "${CMAKE_MATCH_4}")
      list(FIND KELVARO_MONTH_ABBREVIATIONS "${CMAKE_MATCH_3}" month)
      if(month LESS 0 OR day LESS 1 OR day GREATER 31)
        message(FATAL_ERROR "${file}: not a date: ${line}")
      endif()
      list(GET KELVARO_MONTH_NAMES ${month} month_name)
      math(EXPR month "${month} + 1")
      string(LENGTH "${day}" length)
      if(length EQUAL 1)
        set(day "0${day}")
      endif()
      if(month LESS 10)
        set(month "0${month}")
      endif()
      set(date "${year}-${month}-${day}")
      if(NOT newest_version)
        set(newest_version "${version}")
        set(newest_date "${date}")
        set(newest_month "${month_name} ${year}")
      endif()
      # Entries are newest first: the last one seen of a version is its release.
      string(MAKE_C_IDENTIFIER "${version}" key)
      if(NOT DEFINED "release_${key}")
        list(APPEND versions "${version}")
      endif()
      set("release_${key}" "${date}")
      set(version "")
    endif()
  endforeach()
  if(version)
    message(FATAL_ERROR "${file}: the entry of ${version} has no trailer line")
  endif()
  if(NOT newest_version)
    message(FATAL_ERROR "${file}: no entry")
  endif()
  set(releases "")
  foreach(version IN LISTS versions)
    string(MAKE_C_IDENTIFIER "${version}" key)
    if(releases)
      string(APPEND releases "\n${indent}")
    endif()
    string(APPEND releases "<release version=\"${version}\" date=\"${release_${key}}\"/>")
  endforeach()
  set(${prefix}_VERSION "${newest_version}" PARENT_SCOPE)
  set(${prefix}_DATE "${newest_date}" PARENT_SCOPE)
  set(${prefix}_MONTH "${newest_month}" PARENT_SCOPE)
  set(${prefix}_RELEASES "${releases}" PARENT_SCOPE)
endfunction()
