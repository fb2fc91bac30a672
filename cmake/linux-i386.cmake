# Builds Vellix2 for 32-bit x86 Linux with the multilib compilers (-m32) and runs the
# test programs under qemu-i386, so the suite runs on a 32-bit processor even where the
# kernel runs 64-bit programs only. QEMU_CPU chooses the emulated processor (the test
# script sets `max`, which has SSE2 and AVX2).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-m32")
set(CMAKE_CXX_FLAGS_INIT "-m32")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")

# The kernel's <asm/...> headers serve both widths, but only the x86-64 copy is installed.
# Debian's gcc-multilib links /usr/include/asm to it; that package conflicts with the
# cross compilers (g++-aarch64-linux-gnu), so the test command installs g++-12-multilib
# alone and the build makes the link itself (every configure: no cached flag to go stale).
if(EXISTS /usr/include/x86_64-linux-gnu/asm)
  set(VELLIX2_I386_INCLUDE ${CMAKE_BINARY_DIR}/i386-include)
  file(MAKE_DIRECTORY ${VELLIX2_I386_INCLUDE})
  file(CREATE_LINK /usr/include/x86_64-linux-gnu/asm ${VELLIX2_I386_INCLUDE}/asm SYMBOLIC)
  set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${VELLIX2_I386_INCLUDE})
  set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${VELLIX2_I386_INCLUDE})
endif()

# 32-bit libraries only; headers of the host are shared.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE NEVER)
set(FIND_LIBRARY_USE_LIB64_PATHS OFF)
set_property(GLOBAL PROPERTY FIND_LIBRARY_USE_LIB64_PATHS OFF)
set_property(GLOBAL PROPERTY FIND_LIBRARY_USE_LIB32_PATHS ON)

find_program(VELLIX2_QEMU_I386 qemu-i386)
if(VELLIX2_QEMU_I386)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELLIX2_QEMU_I386})
endif()
