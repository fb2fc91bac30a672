#!/usr/bin/env bash
# Cross-builds Vellix2 as a Win64 DLL with mingw-w64 and runs its tests under Wine,
# headless (no X display), against Wine's DirectDraw and GDI.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLIX2_BENCH=OFF -DVELLIX2_TOOLS=OFF >/dev/null
cmake --build build-windows -j "$jobs"

export WINEPREFIX=${WINEPREFIX:-/tmp/vellix2-wineprefix} WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
mkdir -p "$WINEPREFIX"
# One persistent server, and the prefix made before ctest: Wine's services started
# inside the first test would hold ctest's output pipe open.
wineserver -p 300
timeout 180 wineboot -u </dev/null >/dev/null 2>&1 || true
rc=0
ctest --test-dir build-windows --output-on-failure --timeout 120 -j "$jobs" </dev/null || rc=$?
wineserver -k || true
exit $rc
