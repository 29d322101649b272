# The Windows program's folder, as it is shipped: Kelvaro.exe and
# kelvaro-reading.exe with the Qt libraries, the Qt plugins and the compiler's
# runtime libraries they need beside them, and the data directory in "data"
# (where the program looks for its installed data). Built as
# <build>/Kelvaro by the target kelvaro_windows_folder.
#
# KELVARO_WINDOWS_DLL_FOLDERS: the folders of those libraries, for running the
# build's programs where they are (under Wine, tests/windows/wine-run.sh).

# The compiler's runtime: the Qt libraries are linked against it.
set(KELVARO_WINDOWS_RUNTIME "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll}
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "The compiler's runtime library ${dll} is missing")
  endif()
  get_filename_component(found "${found}" REALPATH)
  list(APPEND KELVARO_WINDOWS_RUNTIME "${found}")
endforeach()

set(qt_bin "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
set(qt_plugins "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
set(KELVARO_WINDOWS_DLL_FOLDERS "${qt_bin}")
foreach(dll IN LISTS KELVARO_WINDOWS_RUNTIME)
  get_filename_component(folder "${dll}" DIRECTORY)
  list(APPEND KELVARO_WINDOWS_DLL_FOLDERS "${folder}")
endforeach()
list(REMOVE_DUPLICATES KELVARO_WINDOWS_DLL_FOLDERS)

if(NOT KELVARO_DATA)
  return()
endif()
set(KELVARO_WINDOWS_FOLDER "${CMAKE_BINARY_DIR}/Kelvaro")
set(folder "${KELVARO_WINDOWS_FOLDER}")
set(copies "")
foreach(module Core Gui Widgets PrintSupport)
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different "${qt_bin}/Qt6${module}.dll" "${folder}/")
endforeach()
foreach(dll IN LISTS KELVARO_WINDOWS_RUNTIME)
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different "${dll}" "${folder}/")
endforeach()
# The platform the windows run on, the style of Windows' own controls, and
# the reader of the JPEG screen shots.
foreach(plugin platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qjpeg.dll)
  get_filename_component(kind "${plugin}" DIRECTORY)
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}/${kind}"
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different "${qt_plugins}/${plugin}" "${folder}/${kind}/")
endforeach()
add_custom_target(kelvaro_windows_folder ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${folder}/data"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:kelvaro> $<TARGET_FILE:kelvaro-reading> "${folder}/"
  ${copies}
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${KELVARO_DATA_DIR}" "${folder}/data"
  COMMAND ${CMAKE_COMMAND} -E rm -f "${folder}/data/Kelvaro.ini"
  COMMENT "Assembling the Windows program's folder"
  VERBATIM)
add_dependencies(kelvaro_windows_folder kelvaro kelvaro-reading kelvaro_data)

# The portable zip: the same program files in one folder "Kelvaro", the data
# beside Kelvaro.exe, so that the folder unzipped anywhere writable is the
# program's data directory and keeps its settings there.
set(KELVARO_PORTABLE_ZIP "${CMAKE_BINARY_DIR}/Kelvaro-${PROJECT_VERSION}-win64.zip")
set(portable "${CMAKE_BINARY_DIR}/portable")
add_custom_target(kelvaro_portable_zip ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${portable}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${folder}" "${portable}/Kelvaro"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${folder}/data" "${portable}/Kelvaro"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${portable}/Kelvaro/data"
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${portable} -DNAME=Kelvaro -DZIP=${KELVARO_PORTABLE_ZIP} -DSOURCE=${PROJECT_SOURCE_DIR}
          -P "${PROJECT_SOURCE_DIR}/cmake/MakeZip.cmake"
  BYPRODUCTS "${KELVARO_PORTABLE_ZIP}"
  COMMENT "Making the portable zip"
  VERBATIM)
add_dependencies(kelvaro_portable_zip kelvaro_windows_folder)
