# Pictures drawn in advance from SVG images, at the sizes the windows show
# them, into resources of a target: reading them is much quicker than drawing
# the SVG, and where the program is built without Qt Svg (Windows) they are the
# only pictures there are. Each picture is the SVG filling its size, so a size
# keeps the image's own proportions.

# The screen scales a window may be shown at, in per cent: Windows offers
# 100 % to 200 % in steps of 25.
set(KELVARO_PICTURE_SCALES 100 125 150 175 200)

# The sizes WxH (in points) at every scale, as pixels, each once.
function(kelvaro_scaled_sizes out)
  set(result "")
  foreach(size IN LISTS ARGN)
    string(REPLACE "x" ";" sides "${size}")
    list(GET sides 0 width)
    list(GET sides 1 height)
    foreach(scale IN LISTS KELVARO_PICTURE_SCALES)
      math(EXPR w "${width} * ${scale}")
      math(EXPR h "${height} * ${scale}")
      math(EXPR rest "${w} % 100 + ${h} % 100")
      if(NOT rest EQUAL 0)
        message(FATAL_ERROR "${size} at ${scale} % is not a whole number of pixels")
      endif()
      math(EXPR w "${w} / 100")
      math(EXPR h "${h} / 100")
      list(APPEND result "${w}x${h}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Draws `svg` (relative to the current source folder) at the given sizes in
# pixels into the resources of `target`, as "<prefix>/<name>-WxH.png" beside
# "<prefix>/<name>.svg" (PreDrawnPicture finds them by that name).
function(kelvaro_draw_in_advance target prefix svg)
  get_filename_component(name "${svg}" NAME_WE)
  set(sizes ${ARGN})
  list(REMOVE_DUPLICATES sizes)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/drawn/${name}")
  set(pictures "")
  foreach(size IN LISTS sizes)
    set(picture "${dir}/${size}/apps/${name}.png")
    list(APPEND pictures "${picture}")
    set_source_files_properties("${picture}" PROPERTIES QT_RESOURCE_ALIAS "${name}-${size}.png")
  endforeach()
  add_custom_command(
    OUTPUT ${pictures}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:make-icons> "${CMAKE_CURRENT_SOURCE_DIR}/${svg}" "${dir}" "${name}" ${sizes}
    DEPENDS make-icons "${svg}"
    COMMENT "Drawing ${svg} in advance"
    VERBATIM)
  qt_add_resources(${target} "drawn_${name}" PREFIX "${prefix}" FILES ${pictures} OPTIONS ${CMAKE_AUTORCC_OPTIONS})
endfunction()
