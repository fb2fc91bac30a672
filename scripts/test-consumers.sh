#!/usr/bin/env bash
# Builds the API reference, then builds and runs a host program (examples/consumer/)
# against Vellix2 the ways other projects take it in, each without a compiler warning:
#   (a) find_package(Vellix2) against `cmake --install` into a temporary prefix (moved
#       after installing: the package must be relocatable), with the layout checked;
#   (b) a plain compiler command line from pkg-config;
#   (c) a parent project with add_subdirectory (examples/subproject/);
#   (d) the .deb packages (checked with lintian) unpacked with dpkg-deb -x;
#   (e) the Win64 zip from cpack, a host cross-built against it with mingw-w64 and run
#       under Wine; the same for the Win32 zip under the 32-bit Wine, where the kernel
#       runs 32-bit programs.
# Uses the Linux build in build/ and the Windows builds in build-windows/ and
# build-windows-i686/ that scripts/test.sh makes (configures and builds them when
# missing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vellix2-consumers.XXXXXX")
trap 'rm -rf "$work"' EXIT
strict="-Wall -Wextra -Wpedantic -Werror"
start=$(date +%s)
stage_start=$start
stage() {
    local now
    now=$(date +%s)
    echo "consumers: $1 ($((now - stage_start)) s)"
    stage_start=$now
}
fail() {
    echo "consumers: $*" >&2
    exit 1
}

# The CMake package of a prefix, a host project of its own, built and run.
build_consumer() {
    local dir=$1; shift
    cmake -S examples/consumer -B "$dir" -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_CXX_FLAGS="$strict" "$@" >/dev/null
    cmake --build "$dir" -j "$jobs" >/dev/null
}

# Configured as the README's two commands configure it (scripts/common.sh).
source scripts/common.sh
[ -f build/CMakeCache.txt ] || configure build
cmake --build build -j "$jobs" >/dev/null
# The API reference: Doxygen fails on any undocumented public entity.
cmake --build build --target docs >/dev/null
stage "API reference: build/docs/html/index.html"

# (a) Installed into a prefix, which then moves.
cmake --install build --prefix "$work/install" >/dev/null
mv "$work/install" "$work/prefix"
p=$work/prefix
for f in include/vellix2/surface_wrapper.h include/vellix2/version.h \
         include/vellix2/softplatform/windows.h include/vellix2/softplatform/ddraw.h \
         lib/libvellix2.so lib/libvellix2.so.1 lib/libvellix2-softplatform.so.2 \
         lib/cmake/Vellix2/Vellix2Config.cmake lib/cmake/Vellix2/Vellix2ConfigVersion.cmake \
         lib/pkgconfig/vellix2.pc lib/pkgconfig/vellix2-softplatform.pc \
         bin/vellix2 share/man/man1/vellix2.1.gz share/doc/Vellix2/html/index.html \
         share/doc/Vellix2/html/gallery/index.html share/doc/Vellix2/LICENSE; do
    [ -e "$p/$f" ] || fail "the install lacks $f"
done
# The reference and its gallery link each other by relative addresses only: after the
# move, every local address of their pages still names a file.
for page in "$p"/share/doc/Vellix2/html/*.html "$p"/share/doc/Vellix2/html/gallery/index.html; do
    grep -oE '(src|href)="[^"]*"' "$page" | sed -E 's/^(src|href)="([^"#]*).*/\2/' |
        grep -v ':' | grep -v '^$' | sort -u | while read -r link; do
            [ -e "$(dirname "$page")/$link" ] || fail "$page links to $link, which is missing"
        done
done
grep -q 'href="../index.html"' "$p/share/doc/Vellix2/html/gallery/index.html" \
    || fail "the installed gallery does not link back to the reference"
for f in include/windows.h include/ddraw.h; do
    [ ! -e "$p/$f" ] || fail "the install puts $f where it would shadow the system's"
done
objdump -p "$p/lib/libvellix2.so.1" | grep -q 'SONAME *libvellix2.so.1$' \
    || fail "libvellix2.so.1 has no SONAME libvellix2.so.1"
version=$(LD_LIBRARY_PATH=$p/lib "$p/bin/vellix2" --version)
[ "$version" = "vellix2 $(sed -n 's/^#define VELLIX2_VERSION_STRING "\(.*\)"$/\1/p' \
    "$p/include/vellix2/version.h")" ] || fail "vellix2 --version says '$version'"
build_consumer "$work/a" -DCMAKE_PREFIX_PATH="$p"
"$work/a/vellix2_consumer"
stage "(a) find_package against an installed prefix"

# The SDL2 bridge's host (examples/sdl2/), where the bridge was built: find_package with
# COMPONENTS sdl2, and pkg-config; a few frames under SDL's dummy video driver.
# sdl2_host DIR: the built host, run.
if [ -e "$p/include/vellix2/sdl2.h" ]; then
    for f in lib/libvellix2-sdl2.so.1 lib/pkgconfig/vellix2-sdl2.pc \
             lib/cmake/Vellix2/Vellix2Sdl2Targets.cmake; do
        [ -e "$p/$f" ] || fail "the install lacks $f"
    done
    cmake -S examples/sdl2 -B "$work/a-sdl2" -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_CXX_FLAGS="$strict" -DCMAKE_PREFIX_PATH="$p" >/dev/null
    cmake --build "$work/a-sdl2" -j "$jobs" >/dev/null
    [ "$(SDL_VIDEODRIVER=dummy "$work/a-sdl2/vellix2_sdl2_host" 5)" = shown ] \
        || fail "the SDL2 host did not show its frames"
    [ "$(SDL_VIDEODRIVER=dummy "$work/a-sdl2/vellix2_ddraw7_host" 5)" = shown ] \
        || fail "the DirectDraw 7 host did not show its frames"
    flags=$(PKG_CONFIG_PATH=$p/lib/pkgconfig pkg-config --cflags --libs vellix2-sdl2 vellix2)
    # shellcheck disable=SC2086
    c++ -std=c++17 $strict examples/sdl2/host.cpp $flags -o "$work/b-sdl2"
    [ "$(SDL_VIDEODRIVER=dummy LD_LIBRARY_PATH=$p/lib "$work/b-sdl2" 5)" = shown ] \
        || fail "the SDL2 host (pkg-config) did not show its frames"
    stage "(a) the SDL2 bridge's host: find_package(Vellix2 COMPONENTS sdl2), pkg-config"
fi

# (b) pkg-config and a plain compiler command line.
flags=$(PKG_CONFIG_PATH=$p/lib/pkgconfig pkg-config --cflags --libs vellix2-softplatform vellix2)
# shellcheck disable=SC2086
c++ -std=c++17 $strict examples/consumer/consumer.cpp $flags -o "$work/b"
LD_LIBRARY_PATH=$p/lib "$work/b"
stage "(b) pkg-config: c++ $flags"

# (c) A parent project with Vellix2 as its subproject.
cmake -S examples/subproject -B "$work/c" -DVELLIX2_SOURCE_DIR="$root" \
      -DCMAKE_CXX_FLAGS="$strict" >/dev/null
cmake --build "$work/c" -j "$jobs" >/dev/null
"$work/c/vellix2_consumer"
stage "(c) add_subdirectory in a parent project"

# (d) The Debian packages: lintian must report no error, and a host builds against
# their files.
(cd build && cpack -G DEB -B "$work/deb" >/dev/null)
debs=("$work"/deb/*.deb)
[ ${#debs[@]} -ge 2 ] || fail "cpack made no .deb packages"
if command -v lintian >/dev/null; then
    lintian --fail-on error "${debs[@]}" || fail "lintian reports errors"
else
    fail "lintian is missing (scripts/setup.sh --deps-only installs it)"
fi
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$work/root"; done
libdir=$(dirname "$(find "$work/root" -name libvellix2.so.1 | head -n 1)")
build_consumer "$work/d" -DCMAKE_PREFIX_PATH="$work/root/usr"
LD_LIBRARY_PATH=$libdir "$work/d/vellix2_consumer"
if [ -e "$work/root/usr/include/vellix2/sdl2.h" ]; then
    cmake -S examples/sdl2 -B "$work/d-sdl2" -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_CXX_FLAGS="$strict" -DCMAKE_PREFIX_PATH="$work/root/usr" >/dev/null
    cmake --build "$work/d-sdl2" -j "$jobs" >/dev/null
    [ "$(SDL_VIDEODRIVER=dummy LD_LIBRARY_PATH=$libdir "$work/d-sdl2/vellix2_sdl2_host" 5)" \
        = shown ] || fail "the SDL2 host did not show its frames (packages)"
fi
stage "(d) .deb packages: $(cd "$work/deb" && echo *.deb)"

# (e) A Windows build's zip, a mingw-w64 host built against it, run under Wine.
#   windows_consumer BUILD_DIR TOOLCHAIN_FILE 64|32   (the Wine loader: 64- or 32-bit)
windows_consumer() {
    local dir=$1 toolchain=$root/$2 bits=$3
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
              -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLIX2_BENCH=OFF -DVELLIX2_TOOLS=OFF >/dev/null
    fi
    cmake --build "$dir" -j "$jobs" >/dev/null
    local out=$work/$(basename "$dir")
    (cd "$dir" && cpack -G ZIP -B "$out/zip" >/dev/null)
    local zips=("$out"/zip/*.zip)
    mkdir -p "$out/unpacked"
    (cd "$out/unpacked" && cmake -E tar xf "${zips[0]}")
    local w
    w=$(dirname "$(find "$out/unpacked" -name include -type d | head -n 1)")
    for f in bin/vellix2.dll lib/libvellix2.dll.a lib/vellix2.lib \
             include/vellix2/surface_wrapper.h include/vellix2/vellix2_c.h \
             include/vellix2/version.h lib/cmake/Vellix2/Vellix2Config.cmake \
             lib/pkgconfig/vellix2.pc share/doc/Vellix2/LICENSE; do
        [ -e "$w/$f" ] || fail "the Windows zip lacks $f"
    done
    # The cross toolchain searches packages only below its own root: name the folder.
    build_consumer "$out/host" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
                   -DVellix2_DIR="$w/lib/cmake/Vellix2"
    cp "$w/bin/vellix2.dll" "$out/host/"
    source scripts/wine-env.sh
    wine_start || { wine_stop; fail "no Wine prefix"; }
    local loader=$wine rc=0
    [ "$bits" = 32 ] && loader=$wine32
    "$loader" "$out/host/vellix2_consumer.exe" </dev/null || rc=$?
    wine_stop
    [ $rc -eq 0 ] || fail "the Windows consumer failed under Wine"
    stage "(e) $(basename "${zips[0]}") under Wine"
}
if command -v x86_64-w64-mingw32-g++-posix >/dev/null && [ -x /usr/lib/wine/wine64 ]; then
    windows_consumer build-windows cmake/mingw-w64-x86_64.cmake 64
else
    echo "consumers: (e) skipped: no mingw-w64 or Wine (scripts/setup.sh --deps-only)"
fi
source scripts/kernel-i386.sh
if ! kernel_runs_i386; then
    echo "consumers: (e) Win32 skipped: this kernel runs no 32-bit programs"
elif command -v i686-w64-mingw32-g++-posix >/dev/null && [ -x /usr/lib/wine/wine ]; then
    windows_consumer build-windows-i686 cmake/mingw-w64-i686.cmake 32
else
    echo "consumers: (e) Win32 skipped: no mingw-w64 or 32-bit Wine (scripts/setup.sh --deps-only)"
fi
echo "Consumer builds: $(( $(date +%s) - start )) s"
