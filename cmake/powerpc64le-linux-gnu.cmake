# Cross-compiles the 64-bit little-endian POWER Linux (ppc64el) programs with Debian's
# g++-powerpc64le-linux-gnu; the tests run under qemu-ppc64le:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/powerpc64le-linux-gnu.cmake ...
set(cross_triplet powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(CONTOUR_AREA_DEBIAN_ARCH ppc64el)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
