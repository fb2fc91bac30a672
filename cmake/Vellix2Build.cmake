# Build settings of Vellix2's own targets. They are set per target, never per directory
# or globally, so a parent project that pulls Vellix2 in with add_subdirectory or
# FetchContent keeps its own warnings, sanitizer flags, output folders and
# position-independence.

include(GNUInstallDirs)
include(CheckLinkerFlag)

# GCC and Clang with their usual command line take GNU-style flags; Microsoft's compiler,
# and Clang behind its cl-style driver, take /-flags.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
  set(VELLIX2_GNU_FLAGS ON)
else()
  set(VELLIX2_GNU_FLAGS OFF)
endif()
# Emscripten calls its target x86 (with 4-byte pointers), but no x86 flag applies there.
set(VELLIX2_X86 OFF)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|amd64|i.86|x86" AND NOT EMSCRIPTEN)
  set(VELLIX2_X86 ON)
endif()

# The type of the libraries that are shared objects elsewhere (the library, the software
# platform): WebAssembly has no shared libraries, so they are static archives there.
if(EMSCRIPTEN)
  set(VELLIX2_SHARED_TYPE STATIC)
else()
  set(VELLIX2_SHARED_TYPE SHARED)
endif()

# The flags that let a kernel file use its instruction set, by compiler: the files carry
# their set in their name (*_sse2.cpp, *_avx2.cpp, *_avx512.cpp) and test kernels/isa.h.
# The AVX-512 tier is F, BW and VL, what the dispatch asks the processor for.
function(vellix2_isa_flags out_sse2 out_avx2 out_avx512)
  set(sse2 "")
  set(avx2 "")
  set(avx512 "")
  if(VELLIX2_X86 AND VELLIX2_GNU_FLAGS)
    set(sse2 -msse2)
    set(avx2 -mavx2)
    set(avx512 -mavx2 -mavx512f -mavx512bw -mavx512vl)
    if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC for Windows keeps the stack 16-byte aligned only and still spills 256- and
      # 512-bit registers with aligned moves: the GNU assembler turns them unaligned.
      list(APPEND avx2 -Wa,-muse-unaligned-vector-move)
      list(APPEND avx512 -Wa,-muse-unaligned-vector-move)
    endif()
  elseif(VELLIX2_X86)
    # cl and clang-cl: intrinsics of every set are there; /arch lets the compiler use
    # the set's encoding in the file itself.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(sse2 /arch:SSE2)
    endif()
    set(avx2 /arch:AVX2)
    set(avx512 /arch:AVX512)
  endif()
  set(${out_sse2} "${sse2}" PARENT_SCOPE)
  set(${out_avx2} "${avx2}" PARENT_SCOPE)
  set(${out_avx512} "${avx512}" PARENT_SCOPE)
endfunction()

# Warnings, C++17, position-independent code, the sanitizers (or the fuzzing
# instrumentation, or ThreadSanitizer) when asked for, and on
# Windows the shared output folders (the DLL must lie next to the programs that load it).
function(vellix2_target_defaults target)
  get_target_property(type ${target} TYPE)
  set_target_properties(${target} PROPERTIES
    CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF
    POSITION_INDEPENDENT_CODE ON)
  if(VELLIX2_GNU_FLAGS)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    # No fused multiply-add: a contracted a * b + c rounds once, so results would differ
    # between processors that have the instruction (aarch64, x86 with FMA) and others.
    target_compile_options(${target} PRIVATE -ffp-contract=off)
  elseif(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  endif()
  if(VELLIX2_FUZZ)
    # Everything instrumented for coverage and checked by both sanitizers; only the fuzz
    # targets link libFuzzer's driver.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                           -fno-sanitize-recover=all -fno-omit-frame-pointer)
    if(NOT type STREQUAL "OBJECT_LIBRARY" AND NOT type STREQUAL "STATIC_LIBRARY")
      target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
  elseif(VELLIX2_SANITIZE)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    if(NOT type STREQUAL "OBJECT_LIBRARY" AND NOT type STREQUAL "STATIC_LIBRARY")
      target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
  elseif(VELLIX2_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    if(NOT type STREQUAL "OBJECT_LIBRARY" AND NOT type STREQUAL "STATIC_LIBRARY")
      target_link_options(${target} PRIVATE -fsanitize=thread)
    endif()
  endif()
  if(WIN32)
    set_target_properties(${target} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin
      ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
  endif()
endfunction()
