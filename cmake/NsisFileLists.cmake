# Writes the installer's lists of the program folder's files
# (packaging/windows/Kelvaro.nsi includes them): install.nsh puts each file
# in its place under $INSTDIR, uninstall.nsh deletes each of them and then
# each folder they made, the deepest first, and only when it is empty. Both in
# the order of the names, so the same folder gives the same lists; and
# contents.sha256, what the files hold.
#   cmake -DFOLDER=<program folder> -DLISTS=<folder for the lists> -P NsisFileLists.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files RELATIVE "${FOLDER}" LIST_DIRECTORIES false "${FOLDER}/*")
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "The program folder ${FOLDER} is empty")
endif()

# A name as NSIS reads it between double quotes: "$" starts a variable.
function(nsis_name out name)
  if(name MATCHES "[\"`\n\r]")
    message(FATAL_ERROR "The installer cannot name the file \"${name}\"")
  endif()
  string(REPLACE "$" "$$" name "${name}")
  string(REPLACE "/" "\\" name "${name}")
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

set(install "")
set(uninstall "")
set(folders "")
set(current "-")
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  if(NOT folder STREQUAL current)
    set(current "${folder}")
    if(folder)
      nsis_name(native "${folder}")
      string(APPEND install "SetOutPath \"$INSTDIR\\${native}\"\n")
      # Every folder on the way down is one the installer may have made.
      while(folder)
        list(APPEND folders "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
      endwhile()
    else()
      string(APPEND install "SetOutPath \"$INSTDIR\"\n")
    endif()
  endif()
  nsis_name(native "${file}")
  string(APPEND install "File \"${native}\"\n")
  string(APPEND uninstall "Delete \"$INSTDIR\\${native}\"\n")
endforeach()
list(REMOVE_DUPLICATES folders)
# Deeper folders have longer names than the folders holding them: in reverse
# order of the names, each comes before its parent.
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  nsis_name(native "${folder}")
  string(APPEND uninstall "RMDir \"$INSTDIR\\${native}\"\n")
endforeach()
# What the files hold, for the build to know when the installer is out of date.
set(contents "")
foreach(file IN LISTS files)
  file(SHA256 "${FOLDER}/${file}" hash)
  string(APPEND contents "${hash}  ${file}\n")
endforeach()
# Written only when changed, so that an unchanged folder makes no new installer.
foreach(list install uninstall contents)
  if(list STREQUAL "contents")
    set(name "${LISTS}/contents.sha256")
  else()
    set(name "${LISTS}/${list}.nsh")
  endif()
  set(old "")
  if(EXISTS "${name}")
    file(READ "${name}" old)
  endif()
  if(NOT old STREQUAL "${${list}}")
    file(WRITE "${name}" "${${list}}")
  endif()
endforeach()
