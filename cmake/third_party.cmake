# third_party.cmake - what the third-party C libraries share (sqlite.cmake): the cache
# outside the build (CONTOUR_AREA_CACHE, by default ~/.cache/contour-area,
# as for GeographicLib), Debian's files fetched with their checksums
# checked, a Debian binary package unpacked, and a C library compiled from
# its sources with this build's own C compiler and flags, once per compiler
# and set of flags.
include_guard(GLOBAL)
set(third_party_dir ${CMAKE_CURRENT_LIST_DIR})

if(DEFINED ENV{CONTOUR_AREA_CACHE})
  set(default_cache $ENV{CONTOUR_AREA_CACHE})
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(default_cache $ENV{XDG_CACHE_HOME}/contour-area)
else()
  set(default_cache $ENV{HOME}/.cache/contour-area)
endif()
set(CONTOUR_AREA_CACHE ${default_cache} CACHE PATH
  "Where third-party sources and their builds are kept, outside the build")

# third_party_fetch(<file> <sha256> <folder> <pool path>): Debian's file
# <folder>/<file>, from Debian's archive or, failing that, its snapshot of
# the day the project's machines are pinned to; kept once fetched.
function(third_party_fetch file sha256 folder pool)
  set(download ${folder}/${file})
  if(NOT EXISTS ${download})
    foreach(url http://deb.debian.org/debian/pool/main/${pool}/${file}
        http://snapshot.debian.org/archive/debian/20251001T000000Z/pool/main/${pool}/${file})
      message(STATUS "Fetching ${url}")
      file(DOWNLOAD ${url} ${download}.part STATUS status EXPECTED_HASH SHA256=${sha256})
      list(GET status 0 code)
      if(code EQUAL 0)
        file(RENAME ${download}.part ${download})
        break()
      endif()
      file(REMOVE ${download}.part)
      message(STATUS "${url}: ${status}")
    endforeach()
    if(NOT EXISTS ${download})
      message(FATAL_ERROR "Debian's ${file} could not be fetched")
    endif()
  endif()
  file(SHA256 ${download} sum)
  if(NOT sum STREQUAL sha256)
    file(REMOVE ${download})
    message(FATAL_ERROR "${download}: its checksum is not ${sha256}")
  endif()
endfunction()

# third_party_unpack_deb(<deb> <folder>): the files of a binary package
# under <folder>, as the package would install them.
function(third_party_unpack_deb deb folder)
  set(work ${folder}.unpacking)
  file(REMOVE_RECURSE ${work} ${folder})
  file(ARCHIVE_EXTRACT INPUT ${deb} DESTINATION ${work})
  file(GLOB data ${work}/data.tar.*)
  file(ARCHIVE_EXTRACT INPUT ${data} DESTINATION ${work}/root)
  file(RENAME ${work}/root ${folder})
  file(REMOVE_RECURSE ${work})
endfunction()

# The C compiler beside this build's C++ compiler: the project itself is
# C++, and not every toolchain file names one.
if(CMAKE_C_COMPILER)
  set(third_party_c_compiler ${CMAKE_C_COMPILER})
else()
  string(REGEX REPLACE "(clang\\+\\+|g\\+\\+|em\\+\\+|c\\+\\+)(-[0-9.]+)?$" "" prefix
    "${CMAKE_CXX_COMPILER}")
  string(REGEX MATCH "(clang\\+\\+|g\\+\\+|em\\+\\+|c\\+\\+)(-[0-9.]+)?$" name "${CMAKE_CXX_COMPILER}")
  string(REPLACE "clang++" "clang" name "${name}")
  string(REPLACE "g++" "gcc" name "${name}")
  string(REPLACE "em++" "emcc" name "${name}")
  string(REPLACE "c++" "cc" name "${name}")
  set(third_party_c_compiler ${prefix}${name})
endif()

# third_party_build(<name> <work> <argument>...): configures the CMake
# project the arguments give (-S, -B <work>/build, its settings) with this
# build's toolchain, make program and MinGW architecture, builds it and
# installs it into <work>/install, or fails the configuration with its log.
function(third_party_build name work)
  set(arguments ${ARGN})
  if(CMAKE_TOOLCHAIN_FILE)
    get_filename_component(toolchain_file ${CMAKE_TOOLCHAIN_FILE} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
    list(APPEND arguments -DCMAKE_TOOLCHAIN_FILE=${toolchain_file})
  endif()
  if(CMAKE_MAKE_PROGRAM)
    list(APPEND arguments -DCMAKE_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM})
  endif()
  if(MINGW_ARCH)
    list(APPEND arguments -DMINGW_ARCH=${MINGW_ARCH})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} ${arguments} OUTPUT_VARIABLE log ERROR_VARIABLE log
    RESULT_VARIABLE result)
  if(result EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${work}/build --target install
      OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE result)
  endif()
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name} could not be built:\n${log}")
  endif()
endfunction()

# third_party_c_library(<name> <root> SOURCES <file>... HEADERS <file>...
#   [DEFINITIONS <d>...] [OPTIONS <o>...]): the static library <name> from
# C sources, compiled with this build's compiler, its flags as GeographicLib
# gets them (no coverage counting, no warnings of ours) and the definitions
# and options given, kept in <root>/<key>/ (lib<name>.a and include/ with
# the headers), where the key sums up all that. Sets <name>_dir.
function(third_party_c_library name root)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;HEADERS;DEFINITIONS;OPTIONS")
  get_directory_property(options COMPILE_OPTIONS)
  list(FILTER options EXCLUDE REGEX "^-W|^-ffile-prefix-map|^-fwasm-exceptions")
  list(APPEND options -w ${arg_OPTIONS})
  string(REPLACE "--coverage" "" flags "${CMAKE_CXX_FLAGS}")
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  string(STRIP "${flags} ${CMAKE_CXX_FLAGS_${build_type}}" flags)
  set(toolchain "")
  if(CMAKE_TOOLCHAIN_FILE)
    file(READ ${CMAKE_TOOLCHAIN_FILE} toolchain)
  endif()
  file(READ ${third_party_dir}/c_library/CMakeLists.txt part)
  set(sums "")
  foreach(source ${arg_SOURCES} ${arg_HEADERS})
    file(SHA256 ${source} sum)
    list(APPEND sums ${sum})
  endforeach()
  string(SHA256 key "${part};${sums};${arg_DEFINITIONS};${third_party_c_compiler};\
${CMAKE_CXX_COMPILER_VERSION};${CMAKE_SYSTEM_NAME};${CMAKE_SYSTEM_PROCESSOR};${MINGW_ARCH};\
${flags};${options};${toolchain};${CMAKE_CXX_BYTE_ORDER}")
  string(SUBSTRING ${key} 0 16 key)
  set(dir ${root}/${key})
  set(${name}_dir ${dir} PARENT_SCOPE)
  if(EXISTS ${dir}/${CMAKE_STATIC_LIBRARY_PREFIX}${name}${CMAKE_STATIC_LIBRARY_SUFFIX})
    return()
  endif()
  message(STATUS "${name}: building for ${third_party_c_compiler} into ${dir}")
  set(work ${root}/building)
  file(REMOVE_RECURSE ${work})
  file(WRITE ${work}/settings.cmake "set(LIBRARY_NAME ${name})
set(LIBRARY_SOURCES \"${arg_SOURCES}\")
set(LIBRARY_HEADERS \"${arg_HEADERS}\")
set(LIBRARY_DEFINITIONS \"${arg_DEFINITIONS}\")
set(LIBRARY_OPTIONS \"${options}\")
")
  set(arguments -S ${third_party_dir}/c_library -B ${work}/build -G ${CMAKE_GENERATOR}
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DCMAKE_C_COMPILER=${third_party_c_compiler}
    "-DCMAKE_C_FLAGS=${flags}"
    "-DCMAKE_C_FLAGS_${build_type}="
    -DLIBRARY_SETTINGS=${work}/settings.cmake
    -DCMAKE_INSTALL_PREFIX=${work}/install)
  third_party_build(${name} ${work} ${arguments})
  file(RENAME ${work}/install ${dir})
  file(REMOVE_RECURSE ${work})
endfunction()
