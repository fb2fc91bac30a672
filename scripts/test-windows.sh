#!/usr/bin/env bash
# Cross-builds Vellix2 as a Win64 DLL with mingw-w64 and runs its tests under Wine,
# headless (no X display), against Wine's DirectDraw and GDI. Installs mingw-w64 and
# Wine first when they are missing (scripts/setup.sh --deps-only).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
source scripts/wine-env.sh

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || [ ! -x "$wine" ]; then
    bash scripts/setup.sh --deps-only
fi

start=$(date +%s)
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLIX2_BENCH=OFF -DVELLIX2_TOOLS=OFF >/dev/null
cmake --build build-windows -j "$jobs"
built=$(date +%s)

wine_start
rc=0
ctest --test-dir build-windows --output-on-failure --timeout 300 -j "$jobs" </dev/null || rc=$?
wine_stop
done_at=$(date +%s)
echo "Windows build: $((built - start)) s, tests under Wine: $((done_at - built)) s"
exit $rc
