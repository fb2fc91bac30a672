# Builds Vellix2 for 64-bit Arm Linux with Debian's cross compilers
# (g++-aarch64-linux-gnu) and runs the test programs under qemu-aarch64 (user mode,
# the target's libraries from /usr/aarch64-linux-gnu). No x86 vector kernels exist
# there: every effect runs its plain kernels.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(VELLIX2_QEMU_AARCH64 qemu-aarch64)
if(VELLIX2_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELLIX2_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
endif()
