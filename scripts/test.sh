#!/usr/bin/env bash
# Builds and runs the whole test suite: the normal build, the ASan+UBSan build, the fuzz
# targets briefly (Clang), and the Win64 build under Wine (headless, against Wine's
# DirectDraw and GDI).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
bash scripts/setup.sh --deps-only

run() {
    local dir=$1; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLIX2_BENCH=OFF "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

run build -DVELLIX2_SANITIZE=OFF
ASAN_OPTIONS=detect_leaks=1 run build-asan -DVELLIX2_SANITIZE=ON
bash scripts/test-fuzz.sh
bash scripts/test-windows.sh
echo "All tests passed (Linux, Linux with sanitizers, fuzz targets, Windows under Wine)."
