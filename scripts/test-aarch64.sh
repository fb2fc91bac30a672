#!/usr/bin/env bash
# Builds the library, the software platform and every test program for 64-bit Arm Linux
# (g++-aarch64-linux-gnu, GoogleTest built from Debian's sources) and runs them under
# qemu-aarch64 through CTest. No x86 vector kernels exist there: the gate must answer as
# for a processor without them, and every effect runs its plain kernels. Installs the
# cross compilers and qemu-user first when they are missing (scripts/setup.sh --deps-only).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
build=build-aarch64

if ! command -v qemu-aarch64 >/dev/null || ! command -v aarch64-linux-gnu-g++ >/dev/null; then
    bash scripts/setup.sh --deps-only
fi
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

start=$(date +%s)
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/linux-aarch64.cmake \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLIX2_BENCH=OFF -DVELLIX2_TOOLS=OFF \
      "${launcher[@]}" >/dev/null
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
log=$(mktemp)
ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$jobs" </dev/null \
    | tee "$log" || rc=$?
# A test skipped here must be one of the x86 vector paths: an instance of a vector tier
# (sse2, avx2, avx512 in its name or parameter) or the blit test of the vector path,
# which skips when the gate is closed. Anything else skipped fails the run.
skipped=$(grep -F '***Skipped' "$log" || true)
vector=$(grep -ciE '/(sse2|avx2|avx512)([_ ]|$)|BltAlphaConst\.Keyed24BitLastRowIsPlain ' \
    <<<"$skipped" || true)
skipped=$(grep -viE '/(sse2|avx2|avx512)([_ ]|$)|BltAlphaConst\.Keyed24BitLastRowIsPlain ' \
    <<<"$skipped" || true)
echo "Vector-tier tests skipped (no x86 vector instructions): $vector"
rm -f "$log"
if [ -n "$skipped" ]; then
    echo "Tests skipped under qemu-aarch64:" >&2
    echo "$skipped" >&2
    rc=1
fi
done_at=$(date +%s)
echo "aarch64 build: $((built - start)) s, tests under qemu-aarch64: $((done_at - built)) s"
exit $rc
