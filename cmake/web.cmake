# web.cmake - the page, for the wasm build: build-wasm/web/ holds the files
# of web/ and the calculator's script, which embeds the wasm. Nothing else is
# needed to open it from disk or to serve it.
file(GLOB page_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
# The worker's glue goes into contour-areas-worker.js (below), not on its own.
list(FILTER page_sources EXCLUDE REGEX "/files_worker\\.js$")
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

# Files: contour-areas for a Web Worker. contour-areas-worker.js defines one
# function, contourAreasWorker, whose body is the module's script and the
# worker's glue (web/files_worker.js); the page loads it when a file is
# first opened and starts a worker from a Blob of that function's source,
# which works from file:// as well as from a server.
set(worker_script ${page_dir}/contour-areas-worker.js)
add_custom_command(OUTPUT ${worker_script}
  COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:contour-areas>
    -DGLUE=${CMAKE_SOURCE_DIR}/web/files_worker.js -DOUTPUT=${worker_script}
    -P ${CMAKE_SOURCE_DIR}/cmake/worker_script.cmake
  DEPENDS contour-areas ${CMAKE_SOURCE_DIR}/web/files_worker.js
    ${CMAKE_SOURCE_DIR}/cmake/worker_script.cmake)
add_custom_target(page-files DEPENDS ${worker_script})
add_dependencies(page page-files)
