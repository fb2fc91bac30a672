#!/usr/bin/env bash
# Builds the library, the software platform and every test program for 32-bit x86
# Linux (-m32, GoogleTest built from Debian's sources) and runs them under qemu-i386
# through CTest, on an emulated processor with SSE2 and AVX2 (QEMU_CPU=max), so both
# vector builds run on a 32-bit processor. Installs the multilib compilers and
# qemu-user first when they are missing (scripts/setup.sh --deps-only).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
build=build-i386

if ! command -v qemu-i386 >/dev/null || [ ! -d /usr/lib/gcc/x86_64-linux-gnu/12/32 ]; then
    bash scripts/setup.sh --deps-only
fi
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

start=$(date +%s)
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/linux-i386.cmake \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLIX2_BENCH=OFF -DVELLIX2_TOOLS=OFF \
      "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
built=$(date +%s)

# Both vector builds must run: the gate test fails when the emulated processor lacks one.
export QEMU_CPU=${QEMU_CPU:-max} VELLIX2_EXPECT_VECTOR=sse2,avx2
echo "qemu-i386 processor $QEMU_CPU: $(qemu-i386 "$build/tests/test_surface" \
    --gtest_filter=MmxGate.VectorInstructionSetsTheRunExpects | grep '^HasMMXsupport')"
log=$(mktemp)
rc=0
ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$jobs" </dev/null \
    | tee "$log" || rc=$?
# A test skipped here would be one the emulated processor left out. The skips expected
# are a vector-path test in the program that closes the gate (test_alpha_nosimd; the
# same test in test_alpha must run) and the AVX-512 tier's instances, which QEMU does
# not emulate (they run natively, on a processor that has AVX-512).
skipped=$(grep -F '***Skipped' "$log" || true)
gate_closed=BltAlphaConst.Keyed24BitLastRowIsPlain
if [ "$(grep -cF "$gate_closed" <<<"$skipped" || true)" -le 1 ]; then
    skipped=$(grep -vF "$gate_closed" <<<"$skipped" || true)
fi
avx512=$(grep -ciE '/avx512[_ ]' <<<"$skipped" || true)
skipped=$(grep -viE '/avx512[_ ]' <<<"$skipped" || true)
echo "AVX-512 tier tests skipped (not emulated): $avx512"
rm -f "$log"
if [ -n "$skipped" ]; then
    echo "Tests skipped under qemu-i386:" >&2
    echo "$skipped" >&2
    rc=1
fi
done_at=$(date +%s)
echo "i386 build: $((built - start)) s, tests under qemu-i386: $((done_at - built)) s"
exit $rc
