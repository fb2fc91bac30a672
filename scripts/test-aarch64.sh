#!/usr/bin/env bash
# Builds the library, the software platform and every test program for 64-bit Arm Linux
# (g++-aarch64-linux-gnu, GoogleTest built from Debian's sources) and runs them under
# qemu-aarch64 through CTest. NEON is part of every AArch64 processor: the gate must be
# open with NEON (the gate test fails otherwise), the effects run their NEON rows, and
# every NEON test runs. Installs the cross compilers and qemu-user first when they are
# missing (scripts/setup.sh --deps-only).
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
export QEMU_LD_PREFIX=/usr/aarch64-linux-gnu VELLIX2_EXPECT_VECTOR=neon
echo "qemu-aarch64: $(qemu-aarch64 "$build/tests/test_surface" \
    --gtest_filter=MmxGate.VectorInstructionSetsTheRunExpects | grep '^HasMMXsupport' || true)"
rc=0
# A test skipped here must be an instance of another architecture's instruction set
# (sse2, avx2, avx512, wasm in its name or parameter), or the vector-path test in the
# program that closes the gate (test_alpha_nosimd).
ctest_allowing_skips "$build" '/(sse2|avx2|avx512|wasm)([_ ]|$)' \
    BltAlphaConst.Keyed24BitLastRowIsPlain || rc=$?
done_at=$(date +%s)
echo "aarch64 build: $((built - start)) s, tests under qemu-aarch64: $((done_at - built)) s"
exit $rc
