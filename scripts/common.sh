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
