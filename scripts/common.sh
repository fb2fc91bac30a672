# Sourced by the README's two commands (scripts/setup.sh, scripts/test.sh) and the scripts
# they run: one way to configure a build folder, so that a folder both commands use is
# configured alike and neither compiles what the other has compiled.
jobs=$(nproc 2>/dev/null || echo 2)

# The compiler cache, when installed, shared by every build of this checkout.
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(pwd)}
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# configure DIR [CMAKE_ARGS...]: the project in DIR, RelWithDebInfo, with the compiler
# cache; the arguments add to or override these settings.
configure() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
}

# ctest_allowing_skips DIR ALLOWED ONCE [CTEST_ARGS...]: runs the tests of DIR, a cross
# build run under an emulator (qemu, node), with CTEST_ARGS added to ctest's. A test may be skipped only where its line matches ALLOWED (an extended regular
# expression, any case), or, once, where it names the test ONCE (the vector-path test of
# the program that closes the gate; the same test in the program that opens it must run).
# Prints how many allowed skips there were; fails when a test fails or another is skipped.
ctest_allowing_skips() {
    local dir=$1 allowed=$2 once=$3 log skipped count rc=0
    shift 3
    log=$(mktemp)
    ctest --test-dir "$dir" --output-on-failure --timeout 600 -j "$jobs" "$@" </dev/null \
        | tee "$log" || rc=$?
    skipped=$(grep -F '***Skipped' "$log" || true)
    rm -f "$log"
    if [ -n "$once" ] && [ "$(grep -cF "$once" <<<"$skipped" || true)" -le 1 ]; then
        skipped=$(grep -vF "$once" <<<"$skipped" || true)
    fi
    count=$(grep -ciE "$allowed" <<<"$skipped" || true)
    skipped=$(grep -viE "$allowed" <<<"$skipped" || true)
    echo "Tests skipped as allowed: $count"
    if [ -n "$skipped" ]; then
        echo "Tests skipped that must run:" >&2
        echo "$skipped" >&2
        rc=1
    fi
    return $rc
}
