#!/usr/bin/env bash
# Cross-builds Vellix2 as a Windows DLL with mingw-w64 and runs its tests under Wine,
# headless (no X display), against Wine's DirectDraw and GDI. Installs mingw-w64 and
# Wine first when they are missing (scripts/setup.sh --deps-only).
#   bash scripts/test-windows.sh [x86_64|i686]     (default x86_64: Win64)
# i686 runs the same under Wine's 32-bit loader (/usr/lib/wine/wine, from wine32) where
# the kernel runs 32-bit x86 programs (scripts/kernel-i386.sh). Elsewhere it builds the
# DLL and the host programs that link it (tests/dll; tests/msvc, built in MSVC mode
# against vellix2.lib), checks the DLL's exports against the public interface in both
# C++ decorations and the MSVC host's imports against them, and says why nothing ran.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
arch=${1:-x86_64}
case "$arch" in
    x86_64) build=build-windows wine=/usr/lib/wine/wine64 ;;
    i686) build=build-windows-i686 wine=/usr/lib/wine/wine ;;
    *) echo "usage: $0 [x86_64|i686]" >&2; exit 2 ;;
esac
cxx=$arch-w64-mingw32-g++-posix

source scripts/kernel-i386.sh
if ! command -v "$cxx" >/dev/null || [ ! -x /usr/lib/wine/wine64 ] ||
   ! command -v lld-link-14 >/dev/null || [ ! -x /usr/lib/llvm-14/bin/llvm-dlltool ] ||
   { [ "$arch" = i686 ] && [ ! -x "$wine" ] && kernel_runs_i386; }; then
    bash scripts/setup.sh --deps-only
fi
# Why programs of this architecture cannot run here, if they cannot.
no_run=""
if [ "$arch" = i686 ] && ! kernel_runs_i386; then
    no_run="this kernel runs no 32-bit programs"
elif [ ! -x "$wine" ]; then
    no_run="no Wine for $arch programs here ($wine)"
fi
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

start=$(date +%s)
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-w64-$arch.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLIX2_BENCH=OFF -DVELLIX2_TOOLS=OFF \
      "${launcher[@]}" >/dev/null
if [ -n "$no_run" ]; then
    # Nothing can run a Windows program of this architecture here: build the DLL and
    # the host programs that link it, and check them without running anything: the C
    # host (tests/capi) and the MSVC-mode host (tests/msvc), linked against vellix2.lib,
    # whose imports are checked against the DLL's exports.
    cmake --build "$build" -j "$jobs" --target vellix2 test_dll test_capi msvc_host msvc_host_gnu
    built=$(date +%s)
    rc=0
    ctest --test-dir "$build" --output-on-failure -R '^(exported_interface|msvc_interface)$' \
          </dev/null || rc=$?
    for f in bin/vellix2.dll lib/libvellix2.dll.a lib/vellix2.lib bin/test_dll.exe \
             bin/test_capi.exe bin/msvc_host.exe; do
        [ -f "$build/$f" ] || { echo "missing: $build/$f" >&2; rc=1; }
    done
    echo "Windows ($arch) build: $((built - start)) s; export check only: $no_run"
    exit $rc
fi
cmake --build "$build" -j "$jobs"
built=$(date +%s)

# The prefix is made by the 64-bit loader, which also serves the 32-bit one.
source scripts/wine-env.sh
wine_start || { wine_stop; exit 1; }
rc=0
ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$jobs" </dev/null || rc=$?
wine_stop
done_at=$(date +%s)
echo "Windows ($arch) build: $((built - start)) s, tests under Wine: $((done_at - built)) s"
exit $rc
