# Run by CPack on the installed files before it makes the package: strips the
# programs as Debian's dh_strip does, with the sections that name the compiler.
foreach(program IN LISTS CPACK_KELVARO_PROGRAMS)
  set(file "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${program}")
  execute_process(COMMAND "${CPACK_KELVARO_STRIP}" --remove-section=.comment --remove-section=.note "${file}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
