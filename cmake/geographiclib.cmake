# GeographicLib, the geodesic and polygon area that contour-areas measures
# coordinates in degrees with: one pinned version on every target, Debian
# bookworm's 2.1.2, from Debian's source package, compiled with this
# build's own compiler and flags (-ffp-contract=off among them), so that no
# target rounds differently from another.
#
# Everything is kept in a cache outside the build, once per machine:
#   <cache>/geographiclib-2.1.2/source       the original source, its
#                                            checksum checked
#   <cache>/geographiclib-2.1.2/<key>/       the library for one compiler
#                                            and set of flags
# The cache is CONTOUR_AREA_CACHE, by default ~/.cache/contour-area.
# Debian's patches to this version touch only its documentation and build
# files, none of the sources compiled here.
# Defines the imported target geographiclib.

set(geographiclib_version 2.1.2)
set(geographiclib_tarball geographiclib_${geographiclib_version}.orig.tar.gz)
set(geographiclib_sha256 b062b472dae3d371b3005f4ea2fc59af687b8ea76eb23df732ec11c500fba959)

include(${CMAKE_CURRENT_LIST_DIR}/third_party.cmake)  # the cache
set(geographiclib_root ${CONTOUR_AREA_CACHE}/geographiclib-${geographiclib_version})
set(geographiclib_source ${geographiclib_root}/source)

# Several builds may configure at once: one fetches and builds at a time.
file(MAKE_DIRECTORY ${geographiclib_root})
file(LOCK ${geographiclib_root}/lock GUARD FILE TIMEOUT 1800)

if(NOT EXISTS ${geographiclib_source}/src/PolygonArea.cpp)
  third_party_fetch(${geographiclib_tarball} ${geographiclib_sha256} ${geographiclib_root}
    g/geographiclib)
  set(download ${geographiclib_root}/${geographiclib_tarball})
  file(REMOVE_RECURSE ${geographiclib_root}/unpacking)
  file(ARCHIVE_EXTRACT INPUT ${download} DESTINATION ${geographiclib_root}/unpacking)
  file(RENAME ${geographiclib_root}/unpacking/GeographicLib-${geographiclib_version}
    ${geographiclib_source})
  file(REMOVE_RECURSE ${geographiclib_root}/unpacking)
endif()

# The library's flags: the project's options so far (hardening, no
# contraction, wasm's exceptions), the build type's and the compiler's,
# but no coverage counting; on 32-bit x86, double arithmetic in SSE2, as on
# every other processor, rather than in the x87 unit's wider registers.
get_directory_property(geographiclib_options COMPILE_OPTIONS)
list(FILTER geographiclib_options EXCLUDE REGEX "^-W|^-ffile-prefix-map")
list(APPEND geographiclib_options -w
  -ffile-prefix-map=${geographiclib_source}/=geographiclib-${geographiclib_version}/)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i[3-6]86|x86)$" AND NOT EMSCRIPTEN)
  list(APPEND geographiclib_options -msse2 -mfpmath=sse)
endif()
# In wasm, whose page is downloaded whole, the smallest code: the order of
# the operations, and so every result, is the same at any level.
if(EMSCRIPTEN)
  list(APPEND geographiclib_options -Oz)
endif()
string(REPLACE "--coverage" "" geographiclib_cxx_flags "${CMAKE_CXX_FLAGS}")
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
string(STRIP "${geographiclib_cxx_flags} ${CMAKE_CXX_FLAGS_${build_type}}" geographiclib_cxx_flags)

set(toolchain "")
if(CMAKE_TOOLCHAIN_FILE)
  file(READ ${CMAKE_TOOLCHAIN_FILE} toolchain)  # relative: to the top folder, as CMake reads it
endif()
file(READ ${CMAKE_CURRENT_LIST_DIR}/geographiclib/CMakeLists.txt part)
file(READ ${CMAKE_CURRENT_LIST_DIR}/geographiclib/remquo_x86.cpp remquo)
string(SHA256 geographiclib_key "${part};${remquo};${CMAKE_CXX_COMPILER};${CMAKE_CXX_COMPILER_VERSION};\
${CMAKE_SYSTEM_NAME};${CMAKE_SYSTEM_PROCESSOR};${MINGW_ARCH};${geographiclib_cxx_flags};\
${geographiclib_options};${toolchain};${CMAKE_CXX_BYTE_ORDER}")
string(SUBSTRING ${geographiclib_key} 0 16 geographiclib_key)
set(geographiclib_dir ${geographiclib_root}/${geographiclib_key})

# Its Config.h, from the template, in a scope of its own.
function(geographiclib_config file)
  if(CMAKE_CXX_BYTE_ORDER STREQUAL "BIG_ENDIAN")
    set(GEOGRAPHICLIB_WORDS_BIGENDIAN 1)
  else()
    set(GEOGRAPHICLIB_WORDS_BIGENDIAN 0)
  endif()
  set(GEOGRAPHICLIB_HAVE_LONG_DOUBLE 0)  # its long double is for its own tests
  set(PROJECT_VERSION ${geographiclib_version})
  set(PROJECT_VERSION_MAJOR 2)
  set(PROJECT_VERSION_MINOR 1)
  set(PROJECT_VERSION_PATCH 2)
  set(GEOGRAPHICLIB_DATA "")
  set(GEOGRAPHICLIB_PRECISION 2)  # double
  set(GEOGRAPHICLIB_LIB_TYPE_VAL 0)  # static
  configure_file(${geographiclib_source}/include/GeographicLib/Config.h.in ${file})
endfunction()

if(NOT EXISTS ${geographiclib_dir}/${CMAKE_STATIC_LIBRARY_PREFIX}geographiclib${CMAKE_STATIC_LIBRARY_SUFFIX})
  message(STATUS "GeographicLib ${geographiclib_version}: building for ${CMAKE_CXX_COMPILER} into ${geographiclib_dir}")
  set(work ${geographiclib_root}/building)
  file(REMOVE_RECURSE ${work})
  geographiclib_config(${work}/install/include/GeographicLib/Config.h)
  list(JOIN geographiclib_options " " options_text)
  set(arguments -S ${CMAKE_CURRENT_LIST_DIR}/geographiclib -B ${work}/build -G ${CMAKE_GENERATOR}
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
    "-DCMAKE_CXX_FLAGS=${geographiclib_cxx_flags}"
    "-DCMAKE_CXX_FLAGS_${build_type}="
    "-DGEOGRAPHICLIB_OPTIONS=${options_text}"
    -DGEOGRAPHICLIB_SOURCE=${geographiclib_source}
    -DGEOGRAPHICLIB_CONFIG=${work}/install/include
    -DCMAKE_INSTALL_PREFIX=${work}/install)
  third_party_build(GeographicLib ${work} ${arguments})
  file(REMOVE_RECURSE ${work}/build)
  file(RENAME ${work}/install ${geographiclib_dir})
  file(REMOVE_RECURSE ${work})
endif()
file(LOCK ${geographiclib_root}/lock RELEASE)

add_library(geographiclib STATIC IMPORTED)
set_target_properties(geographiclib PROPERTIES
  IMPORTED_LOCATION ${geographiclib_dir}/${CMAKE_STATIC_LIBRARY_PREFIX}geographiclib${CMAKE_STATIC_LIBRARY_SUFFIX})
target_include_directories(geographiclib SYSTEM INTERFACE
  ${geographiclib_dir}/include ${geographiclib_source}/include)
