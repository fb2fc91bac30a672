#!/usr/bin/env bash
# Cross-builds the benchmark suite for 64-bit Arm Linux into build-aarch64-bench, to copy
# to an Arm machine (bench/vellix2_bench there needs Debian's libbenchmark1debian), or to
# run here under qemu-aarch64 with the arguments given after --run (times under an
# emulator say nothing of an Arm processor's; scripts/count-arm.sh counts instructions).
# The peers (pixman, SDL2) are left out of a cross build. Google Benchmark for the target
# is Debian's arm64 package, installed here when missing (with the arm64 architecture).
# On an Arm machine itself build natively instead: the README's commands build bench/.
#   bash scripts/bench-aarch64.sh [--run BENCHMARK-ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -e /usr/lib/aarch64-linux-gnu/libbenchmark.so ]; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    dpkg --print-foreign-architectures | grep -qx arm64 || $sudo_cmd dpkg --add-architecture arm64
    $sudo_cmd apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends \
        libbenchmark-dev:arm64
fi
if ! command -v qemu-aarch64 >/dev/null || ! command -v aarch64-linux-gnu-g++ >/dev/null; then
    bash scripts/setup.sh --deps-only
fi
source scripts/common.sh
jobs=4
build=build-aarch64-bench
configure "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/linux-aarch64.cmake -DVELLIX2_BENCH=ON \
          -DVELLIX2_TESTS=OFF -DVELLIX2_TOOLS=OFF
cmake --build "$build" -j "$jobs"
echo "built $build/bench/vellix2_bench"
if [ "${1:-}" = "--run" ]; then
    shift
    QEMU_LD_PREFIX=/usr/aarch64-linux-gnu QEMU_SET_ENV=LD_LIBRARY_PATH=/usr/lib/aarch64-linux-gnu \
        qemu-aarch64 "$build/bench/vellix2_bench" "$@"
fi
