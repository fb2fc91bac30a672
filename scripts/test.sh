#!/usr/bin/env bash
# Builds and runs the whole test suite: the normal build, the ASan+UBSan build, the
# threaded tests under ThreadSanitizer, the fuzz targets briefly (Clang), the Win64 build
# under Wine (headless, against Wine's DirectDraw and GDI), the 32-bit x86 build under
# qemu-i386, the aarch64 build under qemu-aarch64, the WebAssembly build under node with
# its web page in headless Chromium and its npm package, the Win32 build under the 32-bit
# Wine (where the kernel runs 32-bit programs; elsewhere the DLL and its export check),
# then the API reference and host programs built against the installed library and its
# packages; prints the time of each part.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --deps-only
# The same configuration of build/ as scripts/setup.sh's (scripts/common.sh).
source scripts/common.sh

run() {
    local dir=$1; shift
    configure "$dir" "$@"
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

export ASAN_OPTIONS=detect_leaks=1  # read by the sanitizer build's programs only

times=()
part() {
    local name=$1; shift
    local start=$(date +%s)
    "$@"
    times+=("$(printf '%-28s %5d s' "$name" $(($(date +%s) - start)))")
}

part "Linux" run build
part "Linux with sanitizers" run build-asan -DVELLIX2_SANITIZE=ON -DVELLIX2_BENCH=OFF
# The library and the multi-threaded tests (one program) under ThreadSanitizer.
part "Threads under TSan" run build-tsan -DVELLIX2_TSAN=ON -DVELLIX2_TOOLS=OFF -DVELLIX2_BENCH=OFF
part "Fuzz targets (brief)" bash scripts/test-fuzz.sh
part "Win64 under Wine" bash scripts/test-windows.sh x86_64
part "i386 under qemu-i386" bash scripts/test-i386.sh
part "aarch64 under qemu-aarch64" bash scripts/test-aarch64.sh
part "WebAssembly, page, package" bash scripts/test-wasm.sh
part "Win32 under Wine" bash scripts/test-windows.sh i686
part "Installed library, consumers" bash scripts/test-consumers.sh
echo "Time of each part:"
printf '  %s\n' "${times[@]}"
echo "All tests passed (Linux, Linux with sanitizers, threads under TSan, fuzz targets," \
     "Win64 under Wine, i386 and aarch64 under qemu, WebAssembly under node and Chromium," \
     "Win32 under Wine or, where the kernel runs no 32-bit programs, built and" \
     "export-checked, consumer builds)."
