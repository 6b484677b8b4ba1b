# What every Linux cross toolchain of this folder shares. The toolchain file
# that includes this one sets:
#   cross_triplet                  the GNU triplet of Debian's cross compiler,
#                                  g++-<triplet>
#   CMAKE_SYSTEM_PROCESSOR         the processor
#   CONTOUR_AREA_DEBIAN_ARCH       Debian's name for it, for the packages
#   CMAKE_CROSSCOMPILING_EMULATOR  Debian's qemu-user emulator for it, in user
#                                  mode and named directly (no binfmt
#                                  registration needed), or nothing where
#                                  this machine runs its programs itself
# The project links the calculator and, in a cross build, the tests
# statically, so they run with none of the target's libraries installed. The
# emulator is one program with no arguments: the end-to-end tests start the
# calculator through it as well.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${cross_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${cross_triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${cross_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
