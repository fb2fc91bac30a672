# Build settings of Vellix2's own targets. They are set per target, never per directory
# or globally, so a parent project that pulls Vellix2 in with add_subdirectory or
# FetchContent keeps its own warnings, sanitizer flags, output folders and
# position-independence.

include(GNUInstallDirs)

# Warnings, C++17, position-independent code, the sanitizers (or the fuzzing
# instrumentation, or ThreadSanitizer) when asked for, and on
# Windows the shared output folders (the DLL must lie next to the programs that load it).
function(vellix2_target_defaults target)
  get_target_property(type ${target} TYPE)
  set_target_properties(${target} PROPERTIES
    CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF
    POSITION_INDEPENDENT_CODE ON)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    # No fused multiply-add: a contracted a * b + c rounds once, so results would differ
    # between processors that have the instruction (aarch64, x86 with FMA) and others.
    target_compile_options(${target} PRIVATE -ffp-contract=off)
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
