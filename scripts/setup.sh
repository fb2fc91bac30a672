#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks for Vellix2 (with apt-get), then builds
# the project and renders the effects gallery (the main job).
#   --deps-only    install only; also installs the Windows cross-build and Wine used by
#                  the test command (scripts/test.sh)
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
install_missing build-essential cmake pkg-config libgtest-dev libbenchmark-dev libpng-dev \
    libpixman-1-dev libsdl2-dev libsdl2-gfx-dev libcli11-dev

if [ "${1:-}" = "--deps-only" ]; then
    # The Win64 cross-build and Wine to run it (never wine32: it cannot run here), and
    # Clang with libFuzzer for the fuzz targets.
    install_missing g++-mingw-w64-x86-64-posix wine wine64 clang libclang-rt-14-dev
    exit 0
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
if [ -x build/tools/vellix2 ]; then
    build/tools/vellix2 gallery -o gallery
else
    build/examples/vellix2_example shadow_example.png
fi
