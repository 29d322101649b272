# The Windows installer Kelvaro-<version>-win64-setup.exe, made with NSIS's
# makensis from packaging/windows/Kelvaro.nsi: the program's folder of
# cmake/WindowsFolder.cmake (the folder of the target kelvaro_windows_folder),
# installed as it is. Built by the target kelvaro_installer; without makensis
# (Debian's nsis) there is no installer, and the build says so.
#
# kelvaro_windows_installer(<target> <version> <setup.exe>) makes an installer
# of the same files that names another version, as the upgrade test needs.
find_program(MAKENSIS_PROGRAM makensis)
if(NOT MAKENSIS_PROGRAM)
  message(STATUS "makensis (Debian's nsis) not found: no Windows installer")
  return()
endif()

set(KELVARO_INSTALLER_LISTS "${CMAKE_BINARY_DIR}/installer")
# The licence the installer shows before it installs: the notice of the
# version's choice, then the licence, with Windows' line ends.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
string(CONCAT licence
  "Kelvaro is free software: you can redistribute it and/or modify it under the terms of the "
  "GNU General Public License as published by the Free Software Foundation, either version 3 "
  "of the License, or (at your option) any later version.\n\n" "${licence}")
string(REPLACE "\n" "\r\n" licence "${licence}")
file(WRITE "${KELVARO_INSTALLER_LISTS}/licence.txt" "${licence}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")

add_custom_target(kelvaro_installer_lists
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${KELVARO_WINDOWS_FOLDER} -DLISTS=${KELVARO_INSTALLER_LISTS}
          -P "${PROJECT_SOURCE_DIR}/cmake/NsisFileLists.cmake"
  BYPRODUCTS "${KELVARO_INSTALLER_LISTS}/install.nsh" "${KELVARO_INSTALLER_LISTS}/uninstall.nsh"
             "${KELVARO_INSTALLER_LISTS}/contents.sha256"
  COMMENT "Listing the installer's files"
  VERBATIM)
add_dependencies(kelvaro_installer_lists kelvaro_windows_folder)

function(kelvaro_windows_installer target version setup)
  # Windows' version resources have four numbers.
  string(REGEX MATCHALL "[0-9]+" numbers "${version}")
  list(APPEND numbers 0 0 0 0)
  list(SUBLIST numbers 0 4 numbers)
  list(JOIN numbers "." version4)
  set(script "${PROJECT_SOURCE_DIR}/packaging/windows/Kelvaro.nsi")
  add_custom_command(
    OUTPUT "${setup}"
    COMMAND "${MAKENSIS_PROGRAM}" -V2 -NOCD
            -DVERSION=${version} -DVERSION4=${version4}
            -DLISTS=${KELVARO_INSTALLER_LISTS} -DLICENCE=${KELVARO_INSTALLER_LISTS}/licence.txt
            -DICON=${KELVARO_ICO} -DOUTFILE=${setup} "${script}"
    WORKING_DIRECTORY "${KELVARO_WINDOWS_FOLDER}"
    DEPENDS "${script}" "${KELVARO_INSTALLER_LISTS}/contents.sha256" "${KELVARO_INSTALLER_LISTS}/licence.txt"
            "${KELVARO_ICO}"
    COMMENT "Making the installer ${setup}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${setup}")
  add_dependencies(${target} kelvaro_installer_lists)
endfunction()

set(KELVARO_INSTALLER "${CMAKE_BINARY_DIR}/Kelvaro-${PROJECT_VERSION}-win64-setup.exe")
kelvaro_windows_installer(kelvaro_installer "${PROJECT_VERSION}" "${KELVARO_INSTALLER}")

# For the upgrade test (tests/windows/installer.sh): the same files as a later
# version, the minor number one higher, which its version resource names.
if(KELVARO_TESTS)
  math(EXPR next_minor "${PROJECT_VERSION_MINOR} + 1")
  kelvaro_windows_installer(kelvaro_installer_next "${PROJECT_VERSION_MAJOR}.${next_minor}"
    "${CMAKE_BINARY_DIR}/tests/Kelvaro-next-win64-setup.exe")
endif()
