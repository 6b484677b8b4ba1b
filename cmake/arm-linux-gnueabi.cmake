# Cross-compiles the 32-bit ARM Linux with software floating point (armel) programs with Debian's
# g++-arm-linux-gnueabi; the tests run under qemu-arm:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabi.cmake ...
set(cross_triplet arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(CONTOUR_AREA_DEBIAN_ARCH armel)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
