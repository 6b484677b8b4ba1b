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

# Offline and installable: once all of the page's files are in place,
# service-worker.js is written from web/service-worker.js with their list and
# a hash of them (cmake/offline.cmake). It runs at every build, after `page`:
# whatever puts a file in the page's folder must be part of `page`, so that
# the file is kept offline. Build `page-offline` for the whole page.
add_custom_target(page-offline ALL
  COMMAND ${CMAKE_COMMAND} -Dpage_dir=${page_dir}
    -Dtemplate=${CMAKE_SOURCE_DIR}/web/service-worker.js -P ${CMAKE_SOURCE_DIR}/cmake/offline.cmake
  VERBATIM)
add_dependencies(page-offline page)
