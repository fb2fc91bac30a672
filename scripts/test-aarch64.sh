#!/usr/bin/env bash
# Builds the library, the software platform and every test program for 64-bit Arm Linux
# (g++-aarch64-linux-gnu, GoogleTest built from Debian's sources) and runs them under
# qemu-aarch64 through CTest. No x86 vector kernels exist there: the gate must answer as
# for a processor without them, and every effect runs its plain kernels. Installs the
# cross compilers and qemu-user first when they are missing (scripts/setup.sh --deps-only).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-aarch64

if ! command -v qemu-aarch64 >/dev/null || ! command -v aarch64-linux-gnu-g++ >/dev/null; then
    bash scripts/setup.sh --deps-only
fi
source scripts/common.sh

start=$(date +%s)
configure "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/linux-aarch64.cmake -DVELLIX2_BENCH=OFF \
          -DVELLIX2_TOOLS=OFF
cmake --build "$build" -j "$jobs"
built=$(date +%s)

# The target's dynamic loader and libraries, for programs started outside CTest too.
export QEMU_LD_PREFIX=/usr/aarch64-linux-gnu
gate=$(qemu-aarch64 "$build/tests/test_surface" \
    --gtest_filter=MmxGate.VectorInstructionSetsTheRunExpects | grep '^HasMMXsupport' || true)
echo "qemu-aarch64: $gate"
rc=0
if [ "$gate" != "HasMMXsupport 0, SSE2 no, AVX2 no" ]; then
    echo "The gate must stay closed on aarch64, with no vector instruction set" >&2
    rc=1
fi
# A test skipped here must be one of the vector paths this build lacks: an instance of an
# instruction set other than plain (sse2, avx2, avx512, neon, wasm in its name or
# parameter; NEON has no rows yet) or the blit test of the vector path, which skips when
# the gate is closed.
ctest_allowing_skips "$build" \
    '/(sse2|avx2|avx512|neon|wasm)([_ ]|$)|BltAlphaConst\.Keyed24BitLastRowIsPlain ' '' || rc=$?
done_at=$(date +%s)
echo "aarch64 build: $((built - start)) s, tests under qemu-aarch64: $((done_at - built)) s"
exit $rc
