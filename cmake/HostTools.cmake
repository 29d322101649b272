# The generators a cross build runs while it builds (make-verticle,
# make-icons, make-cards, make-screenshots) are programs of the build
# machine: they are taken from a build of this tree for it, as imported
# targets of the same names (host-make-verticle for the vertical table, since
# make-verticle itself is also built for the target, for the tests).
#
# KELVARO_HOST_TOOLS names such a build (the test command passes its own
# Linux build); when it is empty the generators are built here, for the
# build machine, in host-tools.
set(KELVARO_HOST_TOOLS "" CACHE PATH "A build of this tree for the build machine whose generators to run")

# Each: where the build for the build machine puts it = the target's name here.
set(kelvaro_host_generators
  "tools/make-verticle=host-make-verticle"
  "tools/icons/make-icons=make-icons"
  "tools/cards/make-cards=make-cards"
  "tools/screenshots/make-screenshots=make-screenshots")

if(KELVARO_HOST_TOOLS)
  set(host_dir "${KELVARO_HOST_TOOLS}")
else()
  include(ExternalProject)
  set(host_dir "${CMAKE_BINARY_DIR}/host-tools")
  set(byproducts "")
  set(targets "")
  foreach(entry IN LISTS kelvaro_host_generators)
    string(REGEX REPLACE "=.*" "" path "${entry}")
    get_filename_component(name "${path}" NAME)
    list(APPEND byproducts "${host_dir}/${path}")
    list(APPEND targets "${name}")
  endforeach()
  # Configured without the cross build's toolchain: the build machine's
  # compiler and its own Qt, and the card deck this build was given.
  set(host_args -DCMAKE_BUILD_TYPE=Release -DKELVARO_TESTS=OFF)
  if(KELVARO_CARD_DECK)
    list(APPEND host_args "-DKELVARO_CARD_DECK=${KELVARO_CARD_DECK}")
  endif()
  ExternalProject_Add(kelvaro_host_tools
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${host_dir}"
    CMAKE_ARGS ${host_args}
    BUILD_COMMAND ${CMAKE_COMMAND} --build "${host_dir}" --target ${targets}
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${byproducts}
    BUILD_ALWAYS ON)
endif()

foreach(entry IN LISTS kelvaro_host_generators)
  string(REGEX REPLACE "=.*" "" path "${entry}")
  string(REGEX REPLACE ".*=" "" target "${entry}")
  add_executable(${target} IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${host_dir}/${path}")
  if(TARGET kelvaro_host_tools)
    add_dependencies(${target} kelvaro_host_tools)
  endif()
endforeach()
