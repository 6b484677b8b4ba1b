# Cross-compiles the 32-bit x86 Linux programs (i386) with Debian's
# g++-i686-linux-gnu:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/i686-linux-gnu.cmake ...
# The tests run natively on an x86-64 kernel that runs 32-bit programs; on
# one that refuses them, add -DCMAKE_CROSSCOMPILING_EMULATOR=qemu-i386.
set(cross_triplet i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CONTOUR_AREA_DEBIAN_ARCH i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
