# offline.cmake - writes the page's service worker, run as a script
# (cmake -Dpage_dir=DIR -Dtemplate=web/service-worker.js -P offline.cmake)
# once the page's other files are in DIR. The template's FILES and VERSION
# lines get every file of DIR but the service worker itself, and a hash of
# their names and contents with the template's: any change to the page
# changes the service worker, which is how browsers see a new version.
# Writes only when that changes.
file(GLOB names LIST_DIRECTORIES false RELATIVE ${page_dir} ${page_dir}/*)
list(REMOVE_ITEM names service-worker.js)
list(SORT names)
file(READ ${template} text)
set(listing "${text}")
set(files "")
foreach(name ${names})
  file(SHA256 ${page_dir}/${name} hash)
  string(APPEND listing "\n${name} ${hash}")
  string(APPEND files "'${name}', ")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING ${version} 0 16 version)
string(REGEX REPLACE ", $" "" files "${files}")

foreach(line "const VERSION = [^\n]*;" "const FILES = [^\n]*;")
  if(NOT text MATCHES "${line}")
    message(FATAL_ERROR "${template} has no line ${line}")
  endif()
endforeach()
string(REGEX REPLACE "const VERSION = [^\n]*;" "const VERSION = '${version}';" text "${text}")
string(REGEX REPLACE "const FILES = [^\n]*;" "const FILES = [${files}];" text "${text}")

set(worker ${page_dir}/service-worker.js)
set(old "")
if(EXISTS ${worker})
  file(READ ${worker} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${worker} "${text}")
  message(STATUS "Service worker: version ${version}, ${files}")
endif()
