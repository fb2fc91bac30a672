#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks for Vellix2 (with apt-get), then builds
# the project and renders the effects gallery (the main job).
#   --deps-only    install only; also installs what the test command (scripts/test.sh)
#                  needs beyond that: the Win64 and Win32 cross-builds, the 64-bit Wine,
#                  and the 32-bit Wine (wine32, with the i386 architecture) where the
#                  kernel runs 32-bit x86 programs, the 32-bit x86 and aarch64 compilers,
#                  qemu-user, lintian for the Debian packages, clang with libFuzzer for
#                  the fuzz targets, lld and LLVM's tools for the DLLs' MSVC ABI, Xvfb
#                  with xdotool for the viewer's tests, and emscripten with Chromium for
#                  the WebAssembly build and the web page's test
set -euo pipefail
cd "$(dirname "$0")/.."

have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
updated=0
install_missing() {
    local missing=()
    for p in "$@"; do have_pkg "$p" || missing+=("$p"); done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    if [ $updated -eq 0 ]; then $sudo_cmd apt-get update; updated=1; fi
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
}

# Build, tests, the tool (libpng, CLI11) and the benchmark peers (pixman, SDL2, SDL2_gfx).
# The compiler cache, which both README commands use for build/.
install_missing build-essential cmake pkg-config libgtest-dev libbenchmark-dev libpng-dev \
    libpixman-1-dev libsdl2-dev libsdl2-gfx-dev libcli11-dev ccache
# The API reference (Doxygen) and the tool's manual page (help2man).
install_missing doxygen help2man
# The chart of a benchmark run (bench/chart.py) and its test.
install_missing python3-matplotlib

if [ "${1:-}" = "--deps-only" ]; then
    # The Win64 and Win32 cross-builds and the 64-bit Wine to run the Win64 one; the i386
    # build and qemu-i386 to run it (g++-12-multilib, not g++-multilib: that one conflicts
    # with the aarch64 cross compilers below).
    install_missing g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 \
        g++-12-multilib qemu-user
    # The 32-bit Wine beside it, to run the Win32 build, where the kernel runs 32-bit x86
    # programs (scripts/kernel-i386.sh). The scripts start the 64-bit Wine through its own
    # loader, which works with or without wine32; elsewhere the Win32 part only builds
    # and checks the DLL's exports.
    source scripts/kernel-i386.sh
    if kernel_runs_i386; then
        if ! dpkg --print-foreign-architectures | grep -qx i386; then
            sudo_cmd=""
            [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
            $sudo_cmd dpkg --add-architecture i386
            updated=0  # the i386 package lists are read by the next install
        fi
        install_missing wine32
    else
        echo "setup: this kernel runs no 32-bit x86 programs: no wine32, the Win32 DLL is" \
             "built and export-checked only"
    fi
    # The Debian packages and their check.
    install_missing dpkg-dev file lintian
    # Clang with libFuzzer for the fuzz targets.
    install_missing clang libclang-rt-14-dev
    # The DLLs' MSVC C++ ABI: clang in MSVC mode (above), lld-link for the MSVC-mode test
    # hosts, llvm-dlltool, llvm-readobj, llvm-nm and llvm-undname (clang only recommends
    # llvm-14).
    install_missing lld-14 llvm-14
    # The viewer's headless tests: a virtual X display and key presses.
    install_missing xvfb xauth xdotool
    # The aarch64 cross-build, run under qemu-aarch64.
    install_missing g++-aarch64-linux-gnu
    # The WebAssembly build (emscripten; its tools need Debian's acorn where node is not
    # Debian's) and the web page's test in headless Chromium.
    install_missing emscripten node-acorn chromium
    exit 0
fi

# build/ configured as the test command configures it (scripts/common.sh).
source scripts/common.sh
configure build
cmake --build build -j "$jobs"
# The API reference, with the gallery inside it: build/docs/html/index.html.
cmake --build build --target docs
if [ -x build/tools/vellix2 ]; then
    build/tools/vellix2 gallery -o gallery
else
    build/examples/vellix2_example shadow_example.png
fi
