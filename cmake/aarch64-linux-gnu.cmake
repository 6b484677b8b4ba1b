# Cross-compiles the 64-bit ARM Linux (arm64) programs with Debian's
# g++-aarch64-linux-gnu; the tests run under qemu-aarch64:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake ...
set(cross_triplet aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CONTOUR_AREA_DEBIAN_ARCH arm64)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
