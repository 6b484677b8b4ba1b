# SQLite, which contour-areas reads GeoPackage files with: one pinned
# version on every target, Debian bookworm's 3.40.1-2+deb12u2.
#   Native Linux build: Debian's libsqlite3-dev as installed
#     (/usr/lib/<multiarch>/libsqlite3.a).
#   Linux cross targets: Debian's libsqlite3-dev .deb of the target's
#     architecture (CONTOUR_AREA_DEBIAN_ARCH, from the toolchain file), its
#     checksum checked, unpacked into <cache>/sqlite-<version>/<arch>/.
#   Windows, WebAssembly, riscv64 (not a release architecture of bookworm,
#     so no such .deb), and a static PIE where Debian's fortified library
#     cannot go into one (32-bit x86): Debian's source package, with those of
#     its patches that change the library's sources, made once into the
#     one-file amalgamation sqlite3.c (its configure and `make sqlite3.c`,
#     with the host's cc and tclsh) in <cache>/sqlite-<version>/amalgamation/,
#     then compiled with this build's own compiler and flags into
#     <cache>/sqlite-<version>/<key>/.
# The cache is CONTOUR_AREA_CACHE, by default ~/.cache/contour-area.
# Defines the imported target sqlite3.
include(${CMAKE_CURRENT_LIST_DIR}/third_party.cmake)

set(sqlite_version 3.40.1-2+deb12u2)
set(sqlite_root ${CONTOUR_AREA_CACHE}/sqlite-${sqlite_version})
set(sqlite_pool s/sqlite3)
# libsqlite3-dev of each architecture, with the SHA-256 of bookworm's
# Packages index of it.
set(sqlite_deb_i386 48de8a9e5c8d36dd24fb17d85037ff71a17f8a5470ca8184b3e602b59cbd49b7)
set(sqlite_deb_arm64 cca1f981b5c4aedd7468478ebf538d8cb3465a3bad37710f8a85d661e1d046bf)
set(sqlite_deb_armhf 57d42d7216a57608c1a4e859d4560132d466e523e3c5534a69ff752c3310a3ee)
set(sqlite_deb_armel 090be48f42dffd2b32bda7b55fd8390a7da115c684b055c9d359e2c39a062a33)
set(sqlite_deb_ppc64el 69c48acb83d9b8d0f1c6e855ca796b8591973ba5f893fb47e2c836c93e7a8b1c)
set(sqlite_deb_s390x b9edf5a2e8ca63868c20f3202b9f6d05a0466319b9d7643f833816881e23e210)
set(sqlite_deb_mips64el 007763b618a981e35095bf41c121ef0c15c823aa8d9a9ce4c73af3835121bb1e)
# The source package (its .dsc's checksums).
set(sqlite_orig sqlite3_3.40.1.orig.tar.xz)
set(sqlite_orig_sha256 aaa776260ab4dc976db34aa7891819484c8676b5b2783123ebc6301e2ca5d655)
set(sqlite_debian sqlite3_${sqlite_version}.debian.tar.xz)
set(sqlite_debian_sha256 0843bc12e4364076477935ce313a6d0796fd899a989ff18ebb6545540e10e4ca)
# Debian's patches that change the library's sources, in the order of
# debian/patches/series; the others change its build, its tests or the
# parser generator's search for its template.
set(sqlite_patches
  20-hurd-locking-style.patch
  31-increase_SQLITE_MAX_DEFAULT_PAGE_SIZE_to_32k.patch
  41-fix_a_bug_in_the_NOT_NULL-IS_NULL_optimization.patch
  42-CVE-2025-6965.patch
  0001-Fix-a-buffer-overread-in-the-sessions-extension-that.patch
  0002-Avoid-a-stack-overflow-that-could-be-caused-by-a-rec.patch
  0003-Fix-a-technically-undefined-signed-integer-overflow-.patch)

add_library(sqlite3 STATIC IMPORTED)
file(MAKE_DIRECTORY ${sqlite_root})
if(NOT CMAKE_CROSSCOMPILING)
  find_path(SQLITE3_INCLUDE_DIR sqlite3.h)
  find_library(SQLITE3_LIBRARY NAMES libsqlite3.a sqlite3)
  if(NOT SQLITE3_INCLUDE_DIR OR NOT SQLITE3_LIBRARY)
    message(FATAL_ERROR "SQLite is missing: install Debian's libsqlite3-dev")
  endif()
  set(sqlite_include ${SQLITE3_INCLUDE_DIR})
  set(sqlite_library ${SQLITE3_LIBRARY})
  set(sqlite_system_libraries m ${CMAKE_DL_LIBS} pthread)
# Debian's library is built with fortified functions, which a static PIE
# cannot hold where the C library cannot make them position-independent
# (32-bit x86): there it is compiled from its source as well.
elseif(NOT WIN32 AND NOT EMSCRIPTEN AND DEFINED sqlite_deb_${CONTOUR_AREA_DEBIAN_ARCH} AND
    NOT (CONTOUR_AREA_STATIC_PIE AND NOT CONTOUR_AREA_FORTIFIED_STATIC_PIE))
  set(sqlite_arch ${CONTOUR_AREA_DEBIAN_ARCH})
  set(sqlite_sysroot ${sqlite_root}/${sqlite_arch})
  file(LOCK ${sqlite_root}/lock GUARD FILE TIMEOUT 1800)
  if(NOT EXISTS ${sqlite_sysroot}/usr/include/sqlite3.h)
    set(sqlite_deb libsqlite3-dev_${sqlite_version}_${sqlite_arch}.deb)
    third_party_fetch(${sqlite_deb} ${sqlite_deb_${sqlite_arch}} ${sqlite_root} ${sqlite_pool})
    third_party_unpack_deb(${sqlite_root}/${sqlite_deb} ${sqlite_sysroot})
  endif()
  file(LOCK ${sqlite_root}/lock RELEASE)
  file(GLOB sqlite_library ${sqlite_sysroot}/usr/lib/*/libsqlite3.a)
  set(sqlite_include ${sqlite_sysroot}/usr/include)
  set(sqlite_system_libraries m ${CMAKE_DL_LIBS} pthread)
else()
  set(sqlite_amalgamation ${sqlite_root}/amalgamation)
  file(LOCK ${sqlite_root}/lock GUARD FILE TIMEOUT 1800)
  if(NOT EXISTS ${sqlite_amalgamation}/sqlite3.c)
    third_party_fetch(${sqlite_orig} ${sqlite_orig_sha256} ${sqlite_root} ${sqlite_pool})
    third_party_fetch(${sqlite_debian} ${sqlite_debian_sha256} ${sqlite_root} ${sqlite_pool})
    set(sqlite_work ${sqlite_root}/unpacking)
    file(REMOVE_RECURSE ${sqlite_work})
    file(ARCHIVE_EXTRACT INPUT ${sqlite_root}/${sqlite_orig} DESTINATION ${sqlite_work})
    file(ARCHIVE_EXTRACT INPUT ${sqlite_root}/${sqlite_debian} DESTINATION ${sqlite_work})
    set(sqlite_source ${sqlite_work}/sqlite3-3.40.1)
    find_program(SQLITE_PATCH patch REQUIRED)
    find_program(SQLITE_TCLSH NAMES tclsh tclsh8.6)
    if(NOT SQLITE_TCLSH)
      message(FATAL_ERROR "SQLite's sqlite3.c is made with tclsh: install Debian's tcl")
    endif()
    foreach(sqlite_patch ${sqlite_patches})
      execute_process(COMMAND ${SQLITE_PATCH} -p1 -i ${sqlite_work}/debian/patches/${sqlite_patch}
        WORKING_DIRECTORY ${sqlite_source} OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE result)
      if(NOT result EQUAL 0)
        message(FATAL_ERROR "SQLite: Debian's ${sqlite_patch} does not apply:\n${log}")
      endif()
    endforeach()
    # Made with the host's own compiler, whatever this build compiles with.
    message(STATUS "SQLite ${sqlite_version}: making sqlite3.c")
    file(MAKE_DIRECTORY ${sqlite_work}/build)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env CC=cc CFLAGS=-O1 --unset=CPPFLAGS --unset=LDFLAGS
        sh ${sqlite_source}/configure --disable-tcl --disable-readline TCLSH_CMD=${SQLITE_TCLSH}
      WORKING_DIRECTORY ${sqlite_work}/build OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE result)
    if(result EQUAL 0)
      execute_process(COMMAND make sqlite3.c
        WORKING_DIRECTORY ${sqlite_work}/build OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE result)
    endif()
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "SQLite's sqlite3.c could not be made:\n${log}")
    endif()
    file(MAKE_DIRECTORY ${sqlite_amalgamation}.part)
    file(COPY ${sqlite_work}/build/sqlite3.c ${sqlite_work}/build/sqlite3.h DESTINATION ${sqlite_amalgamation}.part)
    file(RENAME ${sqlite_amalgamation}.part ${sqlite_amalgamation})
    file(REMOVE_RECURSE ${sqlite_work})
  endif()
  # One connection used by one thread at a time; wasm has one thread.
  set(sqlite_threads 1)
  if(EMSCRIPTEN)
    set(sqlite_threads 0)
  endif()
  set(sqlite_options "")
  if(EMSCRIPTEN)
    list(APPEND sqlite_options -Oz)
  endif()
  third_party_c_library(sqlite3 ${sqlite_root}
    SOURCES ${sqlite_amalgamation}/sqlite3.c HEADERS ${sqlite_amalgamation}/sqlite3.h
    DEFINITIONS SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0 SQLITE_DEFAULT_MEMSTATUS=0
      SQLITE_OMIT_DEPRECATED SQLITE_THREADSAFE=${sqlite_threads}
    OPTIONS ${sqlite_options})
  file(LOCK ${sqlite_root}/lock RELEASE)
  set(sqlite_library ${sqlite3_dir}/${CMAKE_STATIC_LIBRARY_PREFIX}sqlite3${CMAKE_STATIC_LIBRARY_SUFFIX})
  set(sqlite_include ${sqlite3_dir}/include)
  set(sqlite_system_libraries "")
  if(NOT WIN32 AND NOT EMSCRIPTEN)
    set(sqlite_system_libraries m pthread)
  endif()
endif()
set_target_properties(sqlite3 PROPERTIES IMPORTED_LOCATION ${sqlite_library}
  INTERFACE_LINK_LIBRARIES "${sqlite_system_libraries}")
target_include_directories(sqlite3 SYSTEM INTERFACE ${sqlite_include})
