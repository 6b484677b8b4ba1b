# Cross-compiles the 64-bit little-endian MIPS Linux (mips64el) programs with Debian's
# g++-mips64el-linux-gnuabi64; the tests run under qemu-mips64el:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mips64el-linux-gnuabi64.cmake ...
set(cross_triplet mips64el-linux-gnuabi64)
set(CMAKE_SYSTEM_PROCESSOR mips64el)
set(CONTOUR_AREA_DEBIAN_ARCH mips64el)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
