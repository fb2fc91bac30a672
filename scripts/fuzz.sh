#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with Clang, ASan and UBSan in build-fuzz/ and
# runs each in turn for SECONDS (default 60; 0 only builds), one process at a time.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      TARGET: fuzz_draw, fuzz_draw_plain,
#                                              fuzz_geometry, fuzz_png, fuzz_capi,
#                                              fuzz_sdl2 (default: all; fuzz_sdl2 needs SDL2)
# Each target starts from its seed corpus (tests/fuzz/corpus/TARGET; fuzz_draw_plain reads
# the same inputs as fuzz_draw, from tests/fuzz/corpus/fuzz_draw) and keeps what it
# finds in FUZZ_WORK/TARGET (default build-fuzz/corpus); a failing input is written to
# build-fuzz/artifacts/ and the script stops with status 1. Extra libFuzzer flags can be
# passed in FUZZ_FLAGS (for example -runs=10000000 in place of a time limit), the build's
# parallel jobs in FUZZ_JOBS (default: all processors).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_draw fuzz_draw_plain fuzz_geometry fuzz_png fuzz_capi fuzz_sdl2)

if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ not found (install clang and libclang-rt-14-dev)" >&2
    exit 2
fi
build=build-fuzz
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLIX2_FUZZ=ON \
    -DVELLIX2_TESTS=OFF -DVELLIX2_BENCH=OFF -DVELLIX2_TOOLS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target "${targets[@]}" \
    >"$build/build.log" 2>&1 || { tail -n 60 "$build/build.log" >&2; exit 1; }

[ "$seconds" = 0 ] && exit 0
work=${FUZZ_WORK:-$build/corpus}
mkdir -p "$build/artifacts"
for t in "${targets[@]}"; do
    mkdir -p "$work/$t"
    echo "== $t for ${seconds}s"
    # The first folder gathers new inputs; the seed corpus is only read.
    # shellcheck disable=SC2086
    "$build/tests/fuzz/$t" "$work/$t" "tests/fuzz/corpus/${t%_plain}" \
        -max_total_time="$seconds" -timeout=30 -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" \
        ${FUZZ_FLAGS:-} 2>"$build/$t.log" || {
        tail -n 60 "$build/$t.log" >&2
        echo "fuzz: $t failed; the input is in $build/artifacts/" >&2
        exit 1
    }
    # The last status line (executions, cov: edges, ft: features, corpus) and the rate.
    grep -E "^#[0-9]+[[:space:]]+(DONE|INITED|NEW|REDUCE|pulse)" "$build/$t.log" | tail -n 1 | sed "s/^/  /"
    grep -E "stat::average_exec_per_sec" "$build/$t.log" | sed "s/^/  /"
done
