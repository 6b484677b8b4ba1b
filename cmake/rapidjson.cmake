# rapidjson.cmake - RapidJSON's SAX reader, header-only, from Debian's
# rapidjson-dev 1.1.0+dfsg2-7.1 (bookworm), for every target. Its headers
# alone reach the include path, through a directory of the build's own, so
# that no other header of this machine's /usr/include reaches a cross
# compiler. The reader the GeoJSON reader drives is checked against the
# version pinned.
set(RAPIDJSON_HEADERS /usr/include/rapidjson)
set(RAPIDJSON_READER_SHA256 7825cd236782b26c3df953b30623218805b7c2faa66ff1029321c9f0030c841d)
if(NOT EXISTS ${RAPIDJSON_HEADERS}/reader.h)
  message(FATAL_ERROR "RapidJSON is missing: install Debian's rapidjson-dev")
endif()
file(SHA256 ${RAPIDJSON_HEADERS}/reader.h rapidjson_reader_sha256)
if(NOT rapidjson_reader_sha256 STREQUAL RAPIDJSON_READER_SHA256)
  message(FATAL_ERROR "${RAPIDJSON_HEADERS}/reader.h is not that of rapidjson-dev "
    "1.1.0+dfsg2-7.1 (SHA-256 ${rapidjson_reader_sha256})")
endif()
set(rapidjson_include ${CMAKE_BINARY_DIR}/rapidjson-include)
file(MAKE_DIRECTORY ${rapidjson_include})
file(CREATE_LINK ${RAPIDJSON_HEADERS} ${rapidjson_include}/rapidjson SYMBOLIC)
add_library(rapidjson INTERFACE)
target_include_directories(rapidjson SYSTEM INTERFACE ${rapidjson_include})
