# web.cmake - the page, for the wasm build: build-wasm/web/ holds the files
# of web/ and the calculator's script, which embeds the wasm. Nothing else is
# needed to open it from disk or to serve it.
file(GLOB page_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
set(page_dir ${CMAKE_BINARY_DIR}/web)
set(page_files ${page_dir}/contour-area.js)
add_custom_command(OUTPUT ${page_dir}/contour-area.js
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:contour-area> ${page_dir}/contour-area.js
  DEPENDS contour-area)
foreach(source ${page_sources})
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${page_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${page_dir}/${name}
    DEPENDS ${source})
  list(APPEND page_files ${page_dir}/${name})
endforeach()
add_custom_target(page ALL DEPENDS ${page_files})
