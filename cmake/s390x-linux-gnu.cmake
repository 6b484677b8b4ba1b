# Cross-compiles the IBM Z Linux (s390x, big-endian) programs with Debian's
# g++-s390x-linux-gnu; the tests run under qemu-s390x:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/s390x-linux-gnu.cmake ...
set(cross_triplet s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CONTOUR_AREA_DEBIAN_ARCH s390x)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
