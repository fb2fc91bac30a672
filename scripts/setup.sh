#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks for Vellix2 (with apt-get), then,
# unless --deps-only is given, builds the project and renders the effects gallery.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for p in build-essential cmake pkg-config libgtest-dev libbenchmark-dev libpng-dev \
         libpixman-1-dev libsdl2-dev libsdl2-gfx-dev libcli11-dev; do
    have_pkg "$p" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${need[@]}"
fi
[ "${1:-}" = "--deps-only" ] && exit 0

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
if [ -x build/tools/vellix2 ]; then
    build/tools/vellix2 gallery -o gallery
else
    build/examples/vellix2_example shadow_example.png
fi
