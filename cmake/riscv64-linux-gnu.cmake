# Cross-compiles the 64-bit RISC-V Linux (riscv64) programs with Debian's
# g++-riscv64-linux-gnu; the tests run under qemu-riscv64:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/riscv64-linux-gnu.cmake ...
set(cross_triplet riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(CONTOUR_AREA_DEBIAN_ARCH riscv64)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
