# Builds Vellix2 for WebAssembly with emscripten (Debian's 3.1.6: its system libraries
# come prebuilt, so nothing is fetched) and runs the test programs under node. emcc's
# own JavaScript tools need Debian's node-acorn: where node is not Debian's, build with
# NODE_PATH=/usr/share/nodejs in the environment (scripts/test-wasm.sh does).
#
#   VELLIX2_WASM_SIMD  ON (default): every file is built with SIMD128 and the SIMD128
#                      kernels are chosen; such a module does not load on an engine
#                      without SIMD128. OFF: the plain module, which loads everywhere.
#   VELLIX2_WASM_THREADS ON (default): std::thread runs, on Web Workers sharing the
#                      memory (every object built with -pthread). A page loaded without
#                      cross-origin isolation (from file://, say) has no shared memory:
#                      the web module and the npm package are built OFF.
#
# There are no shared libraries on this target: the library and the software platform
# are static archives. The heap grows as large images need it.
find_path(VELLIX2_EMSCRIPTEN_ROOT cmake/Modules/Platform/Emscripten.cmake
          PATHS $ENV{EMSCRIPTEN} /usr/share/emscripten /usr/lib/emscripten NO_DEFAULT_PATH)
if(NOT VELLIX2_EMSCRIPTEN_ROOT)
  message(FATAL_ERROR "emscripten not found (apt-get install emscripten)")
endif()

# Programs started through CTest run under node; the global fetch of node 18 and newer
# breaks the loader emscripten 3.1.6 writes.
find_program(VELLIX2_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELLIX2_NODE} --no-experimental-fetch)
include(${VELLIX2_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

set(VELLIX2_WASM_SIMD ON CACHE BOOL "Build with WebAssembly SIMD128")
set(VELLIX2_WASM_THREADS ON CACHE BOOL "Build with threads (shared memory)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELLIX2_WASM_SIMD VELLIX2_WASM_THREADS)
set(vellix2_wasm_flags "")
if(VELLIX2_WASM_SIMD)
  string(APPEND vellix2_wasm_flags " -msimd128")
endif()
set(vellix2_wasm_link "-sALLOW_MEMORY_GROWTH=1")
if(VELLIX2_WASM_THREADS)
  string(APPEND vellix2_wasm_flags " -pthread")
  # A pool of four workers started with the program (a thread cannot start while main
  # waits for it otherwise; the tests start up to four), and the runtime left when main
  # returns (else the pool keeps node running). Growing shared memory costs JavaScript's
  # views of it a check, which the C++ code never pays.
  string(APPEND vellix2_wasm_link
         " -sPTHREAD_POOL_SIZE=4 -sEXIT_RUNTIME=1 -Wno-pthreads-mem-growth")
endif()
set(CMAKE_C_FLAGS_INIT "${vellix2_wasm_flags}")
set(CMAKE_CXX_FLAGS_INIT "${vellix2_wasm_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${vellix2_wasm_flags} ${vellix2_wasm_link}")
