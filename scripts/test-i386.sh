#!/usr/bin/env bash
# Builds the library, the software platform and every test program for 32-bit x86
# Linux (-m32, GoogleTest built from Debian's sources) and runs them under qemu-i386
# through CTest, on an emulated processor with SSE2 and AVX2 (QEMU_CPU=max), so both
# vector builds run on a 32-bit processor. Installs the multilib compilers and
# qemu-user first when they are missing (scripts/setup.sh --deps-only).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-i386

if ! command -v qemu-i386 >/dev/null || [ ! -d /usr/lib/gcc/x86_64-linux-gnu/12/32 ]; then
    bash scripts/setup.sh --deps-only
fi
source scripts/common.sh

start=$(date +%s)
configure "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/linux-i386.cmake -DVELLIX2_BENCH=OFF \
          -DVELLIX2_TOOLS=OFF
cmake --build "$build" -j "$jobs"
built=$(date +%s)

# Both vector builds must run: the gate test fails when the emulated processor lacks one.
export QEMU_CPU=${QEMU_CPU:-max} VELLIX2_EXPECT_VECTOR=sse2,avx2
echo "qemu-i386 processor $QEMU_CPU: $(qemu-i386 "$build/tests/test_surface" \
    --gtest_filter=MmxGate.VectorInstructionSetsTheRunExpects | grep '^HasMMXsupport')"
rc=0
# A test skipped here would be one the emulated processor left out. The skips expected
# are a vector-path test in the program that closes the gate (test_alpha_nosimd) and the
# AVX-512 tier's instances, which QEMU does not emulate (they run natively, on a
# processor that has AVX-512), and those of the other architectures' sets (neon, wasm).
ctest_allowing_skips "$build" '/(avx512|neon|wasm)[_ ]' BltAlphaConst.Keyed24BitLastRowIsPlain || rc=$?
done_at=$(date +%s)
echo "i386 build: $((built - start)) s, tests under qemu-i386: $((done_at - built)) s"
exit $rc
