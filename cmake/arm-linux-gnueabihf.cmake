# Cross-compiles the 32-bit ARM Linux with hardware floating point (armhf) programs with Debian's
# g++-arm-linux-gnueabihf; the tests run under qemu-arm:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake ...
set(cross_triplet arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CONTOUR_AREA_DEBIAN_ARCH armhf)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
