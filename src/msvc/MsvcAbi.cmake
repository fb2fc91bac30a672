# The MSVC C++ ABI of the Windows DLL: the member sources both ABIs share (members/) and
# what only Microsoft's ABI needs (msvc/msvc_abi.cpp), compiled by clang in MSVC mode and
# linked into vellix2.dll beside the g++ objects with their exports listed in a .def
# file, and vellix2.lib, the import library MSVC hosts link, made from the DLL's export
# table.
# Needs clang, llvm-readobj, llvm-nm and llvm-dlltool (Debian: clang, llvm-14).
set(VELLIX2_LLVM_HINTS /usr/lib/llvm-14/bin)
find_program(VELLIX2_CLANGXX NAMES clang++-14 clang++ HINTS ${VELLIX2_LLVM_HINTS})
find_program(VELLIX2_LLVM_READOBJ NAMES llvm-readobj-14 llvm-readobj HINTS ${VELLIX2_LLVM_HINTS})
find_program(VELLIX2_LLVM_NM NAMES llvm-nm-14 llvm-nm HINTS ${VELLIX2_LLVM_HINTS})
find_program(VELLIX2_LLVM_DLLTOOL NAMES llvm-dlltool-14 llvm-dlltool HINTS ${VELLIX2_LLVM_HINTS})
foreach(tool VELLIX2_CLANGXX VELLIX2_LLVM_READOBJ VELLIX2_LLVM_NM VELLIX2_LLVM_DLLTOOL)
  if(NOT ${tool})
    message(FATAL_ERROR "The MSVC ABI of the DLL needs clang and LLVM's tools (${tool} not "
                        "found: bash scripts/setup.sh --deps-only), or -DVELLIX2_MSVC_ABI=OFF")
  endif()
endforeach()

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(msvc_target i686-pc-windows-msvc)
  set(msvc_machine i386)
  set(msvc_prefix ON)
  # The g++ half's floating point: doubles in SSE2 registers.
  set(msvc_arch_flags -msse2 -mfpmath=sse)
else()
  set(msvc_target x86_64-pc-windows-msvc)
  set(msvc_machine i386:x86-64)
  set(msvc_prefix OFF)
  set(msvc_arch_flags)
endif()
# Flags every MSVC-mode translation unit of the project uses: no MSVC runtime headers
# exist here, so only clang's own freestanding headers and the SDK stand-ins of
# src/msvc/sdk are searched.
set(VELLIX2_MSVC_FLAGS --target=${msvc_target} -std=c++17 -ffreestanding -nostdlibinc
    -isystem ${CMAKE_CURRENT_SOURCE_DIR}/msvc/sdk -I${PROJECT_SOURCE_DIR}/include
    -I${PROJECT_BINARY_DIR}/include ${msvc_arch_flags}
    CACHE INTERNAL "clang flags of the MSVC-mode translation units")

file(GLOB msvc_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/members/*.cpp)
list(APPEND msvc_sources ${CMAKE_CURRENT_SOURCE_DIR}/msvc/msvc_abi.cpp)
set(raws "")
set(objs "")
foreach(source ${msvc_sources})
  get_filename_component(name ${source} NAME_WE)
  set(raw ${CMAKE_CURRENT_BINARY_DIR}/msvc/${name}.raw.obj)
  add_custom_command(
    OUTPUT ${raw}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/msvc
    COMMAND ${VELLIX2_CLANGXX} ${VELLIX2_MSVC_FLAGS} -O2 -fno-exceptions -fno-rtti
            -Wall -Wextra -DVELLIX2_BUILDING -MD -MF ${raw}.d -MT ${raw} -c ${source} -o ${raw}
    DEPENDS ${source}
    DEPFILE ${raw}.d
    COMMENT "Building ${name}.cpp for the MSVC ABI (clang, ${msvc_target})" VERBATIM)
  list(APPEND raws ${raw})
  list(APPEND objs ${CMAKE_CURRENT_BINARY_DIR}/msvc/${name}.obj)
endforeach()
set(def ${CMAKE_CURRENT_BINARY_DIR}/msvc_abi.def)
list(JOIN raws "|" raw_arg)
list(JOIN objs "|" obj_arg)
add_custom_command(
  OUTPUT ${objs} ${def}
  COMMAND ${CMAKE_COMMAND} "-DRAWS=${raw_arg}" "-DOBJS=${obj_arg}" -DDEF=${def}
          -DREADOBJ=${VELLIX2_LLVM_READOBJ} -DNM=${VELLIX2_LLVM_NM} -DOBJCOPY=${CMAKE_OBJCOPY}
          -DPREFIX=${msvc_prefix} -P ${CMAKE_CURRENT_SOURCE_DIR}/msvc/prepare_object.cmake
  DEPENDS ${raws} ${CMAKE_CURRENT_SOURCE_DIR}/msvc/prepare_object.cmake
  COMMENT "Preparing the MSVC-ABI objects for ld" VERBATIM)
set_source_files_properties(${objs} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
set_source_files_properties(${def} PROPERTIES GENERATED TRUE)
target_sources(vellix2 PRIVATE ${objs} ${def})

set(VELLIX2_MSVC_IMPLIB ${PROJECT_BINARY_DIR}/lib/vellix2.lib CACHE INTERNAL "vellix2.lib")
add_custom_command(
  TARGET vellix2 POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DDLL=$<TARGET_FILE:vellix2> -DLIB=${VELLIX2_MSVC_IMPLIB}
          -DOBJDUMP=${CMAKE_OBJDUMP} -DDLLTOOL=${VELLIX2_LLVM_DLLTOOL} -DMACHINE=${msvc_machine}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/msvc/import_library.cmake
  COMMENT "Making vellix2.lib, the import library for MSVC hosts" VERBATIM)
