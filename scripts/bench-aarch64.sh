#!/usr/bin/env bash
# Cross-builds the benchmark suite for 64-bit Arm Linux into build-aarch64-bench, to copy
# to an Arm machine (bench/vellix2_bench there needs Debian's libbenchmark1debian), or to
# run here under qemu-aarch64 with the arguments given after --run (times under an
# emulator say nothing of an Arm processor's; scripts/count-arm.sh counts instructions).
# The peers (pixman, SDL2) are left out of a cross build. Google Benchmark for the target
# comes from Debian's arm64 packages, downloaded (the arm64 architecture added to apt
# for that, and taken away again) and unpacked into build-aarch64-bench/deps, never
# installed: arm64 libraries in the system's folders would take the place of the cross
# libraries under qemu.
# On an Arm machine itself build natively instead: the README's commands build bench/.
#   bash scripts/bench-aarch64.sh [--run BENCHMARK-ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-aarch64-bench
deps=$PWD/$build/deps
config=$deps/usr/lib/aarch64-linux-gnu/cmake/benchmark
if [ ! -e "$config/benchmarkConfig.cmake" ]; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    added=0
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        $sudo_cmd dpkg --add-architecture arm64
        $sudo_cmd apt-get update
        added=1
    fi
    mkdir -p "$deps/debs"
    (cd "$deps/debs" && apt-get download libbenchmark-dev:arm64 libbenchmark1debian:arm64)
    for deb in "$deps"/debs/*.deb; do dpkg-deb -x "$deb" "$deps"; done
    # Only the download needed the architecture.
    [ $added -eq 0 ] || $sudo_cmd dpkg --remove-architecture arm64
fi
if ! command -v qemu-aarch64 >/dev/null || ! command -v aarch64-linux-gnu-g++ >/dev/null; then
    bash scripts/setup.sh --deps-only
fi
source scripts/common.sh
jobs=4
configure "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/linux-aarch64.cmake -DVELLIX2_BENCH=ON \
          -DVELLIX2_TESTS=OFF -DVELLIX2_TOOLS=OFF -Dbenchmark_DIR="$config"
cmake --build "$build" -j "$jobs"
echo "built $build/bench/vellix2_bench"
if [ "${1:-}" = "--run" ]; then
    shift
    QEMU_LD_PREFIX=/usr/aarch64-linux-gnu QEMU_SET_ENV=LD_LIBRARY_PATH=$deps/usr/lib/aarch64-linux-gnu \
        qemu-aarch64 "$build/bench/vellix2_bench" "$@"
fi
