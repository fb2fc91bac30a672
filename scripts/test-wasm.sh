#!/usr/bin/env bash
# Builds the library, the software platform and every test program for WebAssembly
# (Debian's emscripten, SIMD128, threads; GoogleTest built from Debian's sources) and runs
# them under node through CTest. Then the web module in both builds (with and without
# SIMD128, no threads) and the native frame program, through build/ (web/CMakeLists.txt):
# the page in Debian's headless Chromium against native frames (playwright-core from npm,
# installed into web/test/node_modules), and the npm package packed, installed into a
# temporary folder and used there, bad input included. Installs emscripten and Chromium
# first when they are missing (scripts/setup.sh --deps-only).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-wasm

if ! command -v emcc >/dev/null || ! command -v chromium >/dev/null ||
   [ ! -d /usr/share/nodejs/acorn ]; then
    bash scripts/setup.sh --deps-only
fi
source scripts/common.sh
# emcc's JavaScript tools find Debian's acorn there when node is not Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

start=$(date +%s)
configure "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/wasm.cmake -DVELLIX2_BENCH=OFF \
          -DVELLIX2_TOOLS=OFF
cmake --build "$build" -j "$jobs"
built=$(date +%s)

# The SIMD128 rows must run: the gate test fails where they are not chosen.
export VELLIX2_EXPECT_VECTOR=wasm
gate=$(node --no-experimental-fetch "$build/tests/test_surface.js" \
    --gtest_filter=MmxGate.VectorInstructionSetsTheRunExpects | grep '^HasMMXsupport' || true)
echo "node $(node --version): $gate"
rc=0
if [ "$gate" != "HasMMXsupport 1, SSE2 no, AVX2 no, SIMD128 yes" ]; then
    echo "The gate must be open on WebAssembly, with the SIMD128 rows" >&2
    rc=1
fi
# A test skipped here must be an instance of another architecture's set (sse2, avx2,
# avx512, neon in its name or parameter) or the blit test of the vector path in the
# program that closes the gate. The export-table checks read a shared library's table
# with binutils, and there is neither here: left out by name.
ctest_allowing_skips "$build" '/(sse2|avx2|avx512|neon)([_ ]|$)' \
    BltAlphaConst.Keyed24BitLastRowIsPlain \
    -E '^(exported_interface|platform_exported_names)$' || rc=$?
tested=$(date +%s)

# The web module, both builds, and the native frame program, in build/ as the test command
# configures it.
configure build
cmake --build build -j "$jobs" --target vellix2_web_site vellix2_web_frame
site=build/web/site
(cd web/test && npm ci --no-audit --no-fund --loglevel=error)
node web/test/page_test.mjs "$site" build/web/vellix2_web_frame || rc=$?

# The npm package: both builds and the JavaScript module, packed, installed elsewhere.
stage=build/web/package
rm -rf "$stage" && mkdir -p "$stage"
cp web/package/* LICENSE "$site"/vellix2-simd.js "$site"/vellix2-plain.js "$stage"/
tarball=$(cd "$stage" && npm pack --silent)
user=$(mktemp -d)
trap 'rm -rf "$user"' EXIT
cp web/test/npm_test.js web/test/bad_input_test.js "$user"/
(cd "$user" && echo '{"private": true}' >package.json &&
 npm install --no-audit --no-fund --loglevel=error "$OLDPWD/$stage/$tarball" &&
 node npm_test.js && node bad_input_test.js) || rc=$?
done_at=$(date +%s)
echo "wasm build: $((built - start)) s, tests under node: $((tested - built)) s," \
     "web module, page and package: $((done_at - tested)) s"
exit $rc
