# cpack-generator.cmake - read by CPack once per generator: the Debian
# package gets Debian's copyright file and changelog on top of the files
# `cmake --install` installs; the .tar.gz holds exactly those files, in a
# folder named after the package.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_COMPONENTS_ALL program)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
