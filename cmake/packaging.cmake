# packaging.cmake - what `cmake --install` puts where, and the packages CPack
# makes of it: a Debian package and a .tar.gz for a Linux build, a .zip for a
# Windows build and for the page of the WebAssembly build. tools/release builds them all into dist/.
#
# Linux: the two programs, contour-area and contour-areas, in bin, their
# manual pages in share/man/man1, README, CHANGELOG and LICENSE in
# share/doc/contour-area. The Debian package adds what Debian asks of every
# package: a copyright file in Debian's format and a Debian changelog.
# Windows: contour-area.exe, contour-areas.exe, README.txt and LICENSE.txt,
# with CR LF line ends, side by side.
#
# Every archive is the same byte for byte from one build to the next when
# SOURCE_DATE_EPOCH is set (tools/release sets it to the last commit's time):
# CPack then gives every member that time and leaves the time out of the
# gzip headers.

# The programs, each with its manual page.
set(programs contour-area contour-areas)

# The manual pages and the changelog must speak of the version being built.
foreach(program ${programs})
  file(STRINGS ${PROJECT_SOURCE_DIR}/${program}.1 manual_title REGEX "^\\.TH ")
  if(NOT manual_title MATCHES "\"${program} ${PROJECT_VERSION}\"")
    message(FATAL_ERROR "${program}.1 does not name version ${PROJECT_VERSION} in its .TH line")
  endif()
endforeach()
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog_entry REGEX "^## ${PROJECT_VERSION} ")
if(NOT changelog_entry)
  message(FATAL_ERROR "CHANGELOG.md has no entry for version ${PROJECT_VERSION}")
endif()

set(CONTOUR_AREA_MAINTAINER "The contour-area authors <contour-area@example.org>"
  CACHE STRING "Maintainer named in the Debian package")

# The target's name as Debian and Windows give it: a Linux cross toolchain
# names its Debian architecture itself.
if(CONTOUR_AREA_DEBIAN_ARCH)
  set(debian_arch ${CONTOUR_AREA_DEBIAN_ARCH})
  set(windows_arch ${debian_arch})
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(debian_arch amd64)
  set(windows_arch x64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^i[3-6]86$")
  set(debian_arch i386)
  set(windows_arch x86)
else()
  string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" debian_arch)
  set(windows_arch ${debian_arch})
endif()

set(CPACK_PACKAGE_NAME contour-area)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the contour-area authors")
set(CPACK_PACKAGE_CONTACT "${CONTOUR_AREA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "areas of land parcels from the coordinates of their corners")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX packages)

# The page: its folder as the build leaves it (cmake/web.cmake), in a .zip
# under the package's name.
if(EMSCRIPTEN)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/web/ DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME contour-area-${PROJECT_VERSION}-web)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  include(CPack)
  return()
endif()

if(WIN32)
  # Notepad and every other Windows editor show CR LF text best.
  foreach(file README.md:README.txt LICENSE:LICENSE.txt)
    string(REPLACE ":" ";" names ${file})
    list(GET names 0 source)
    list(GET names 1 target)
    file(READ ${PROJECT_SOURCE_DIR}/${source} text)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${PROJECT_BINARY_DIR}/${target} "${text}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${source})
    install(FILES ${PROJECT_BINARY_DIR}/${target} DESTINATION .)
  endforeach()
  install(TARGETS ${programs} RUNTIME DESTINATION .)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME contour-area-${PROJECT_VERSION}-windows-${windows_arch})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  include(CPack)
  return()
endif()

include(GNUInstallDirs)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/contour-area)

# The manual pages go in compressed, as man expects on Debian; -n keeps
# names and times out of the gzip header.
set(manuals "")
foreach(program ${programs})
  set(manual ${PROJECT_BINARY_DIR}/${program}.1)
  add_custom_command(OUTPUT ${manual}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${program}.1 ${manual}
    COMMAND gzip -9nf ${manual}
    DEPENDS ${PROJECT_SOURCE_DIR}/${program}.1
    VERBATIM)
  list(APPEND manuals ${manual}.gz)
endforeach()
add_custom_target(manual ALL DEPENDS ${manuals})

install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  COMPONENT program)
install(FILES ${manuals} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT program)
install(FILES README.md CHANGELOG.md LICENSE DESTINATION ${doc_dir}
  COMPONENT program)

# Debian's copyright file: the licence in Debian's machine-readable format.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^.*\n(Permission)" "\\1" licence_terms "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence_terms "${licence_terms}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" licence_terms "${licence_terms}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${licence}")
file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: contour-area\n\n"
  "Files: *\n"
  "Copyright: ${CMAKE_MATCH_1}\n"
  "License: Expat\n"
  " ${licence_terms}\n"
  "Files: geographiclib/*\n"
  "Copyright: 2008-2022, Charles Karney\n"
  "License: Expat\n"
  "Comment: part of GeographicLib 2.1.2, linked into contour-areas\n\n"
  "Files: rapidjson/*\n"
  "Copyright: 2015, THL A29 Limited, a Tencent company, and Milo Yip\n"
  "           2011-2014, Milo Yip\n"
  "License: Expat\n"
  "Comment: the reader of RapidJSON 1.1.0 (Debian's rapidjson-dev\n"
  " 1.1.0+dfsg2-7.1), header-only, compiled into contour-areas\n\n"
  "Files: sqlite/*\n"
  "Copyright: none: the authors disclaim copyright to it\n"
  "License: public-domain\n"
  " The author disclaims copyright to this source code.\n"
  "Comment: SQLite 3.40.1 (Debian's 3.40.1-2+deb12u2), linked into\n"
  " contour-areas\n")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

# Debian's changelog for a package without a Debian revision: one entry for
# this version, dated by SOURCE_DATE_EPOCH when it is set (string(TIMESTAMP)
# reads it), pointing to CHANGELOG.md for what changed.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${PROJECT_BINARY_DIR}/debian/changelog
  "contour-area (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
  "  * Release ${PROJECT_VERSION}: CHANGELOG.md says what it brings.\n\n"
  " -- ${CONTOUR_AREA_MAINTAINER}  ${changelog_date}\n")
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.gz
  COMMAND gzip -9nkf ${PROJECT_BINARY_DIR}/debian/changelog
  DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright
  ${PROJECT_BINARY_DIR}/debian/changelog.gz
  DESTINATION ${doc_dir} COMPONENT debian EXCLUDE_FROM_ALL)

# Where the C library makes no static PIE, the programs are plainly static
# on purpose (they run with nothing else installed): lintian is told so.
if(NOT CONTOUR_AREA_STATIC_PIE)
  file(WRITE ${PROJECT_BINARY_DIR}/debian/lintian-overrides
    "contour-area: statically-linked-binary [usr/bin/contour-area]\n"
    "contour-area: statically-linked-binary [usr/bin/contour-areas]\n")
  install(FILES ${PROJECT_BINARY_DIR}/debian/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME contour-area
    COMPONENT debian EXCLUDE_FROM_ALL)
endif()

# One Debian package and one .tar.gz, each of all its components.
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack-generator.cmake)
set(CPACK_PACKAGE_FILE_NAME contour-area-${PROJECT_VERSION}-linux-${debian_arch})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${debian_arch})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "contour-area is a console calculator for surveyors and land registers. It
asks for the number of corners of a closed contour, such as the boundary of
a land parcel, and for the X and Y of each corner in metres, and prints the
contour's signed area in hectares by the shoelace formula: positive when the
corners run counter-clockwise. The coordinates can be typed in or piped in
from a file.
.
contour-areas computes the area of every contour of whole files at once:
point lists, one point a line, and CSV or TSV files with polygons in
Well-Known Text. It writes one line per contour, its id, its number of
points and its area or the reason it has none, and reads files of any size
as a filter.
.
The arithmetic is exact and fixed: the same input gives the same output, byte
for byte, on every machine. Invalid input ends a contour-area run with a
two-line report on standard error and exit status 1.")
include(CPack)
cpack_add_component(program)
cpack_add_component(debian)
