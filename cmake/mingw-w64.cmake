# Cross-compiles for Windows with MinGW-w64 from Debian:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake [-DMINGW_ARCH=i686] ...
# MINGW_ARCH is x86_64 (64-bit, the default) or i686 (32-bit).
if(NOT MINGW_ARCH)
  set(MINGW_ARCH x86_64)
endif()
set(MINGW_ARCH ${MINGW_ARCH} CACHE STRING "x86_64 or i686")

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MINGW_ARCH})
# The POSIX threads model: GCC 12's std::thread needs it (winpthreads,
# linked statically with the rest).
set(CMAKE_CXX_COMPILER ${MINGW_ARCH}-w64-mingw32-g++-posix)
set(CMAKE_C_COMPILER ${MINGW_ARCH}-w64-mingw32-gcc-posix)  # for third-party C
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_ARCH}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
