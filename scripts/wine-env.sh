# Sourced by the scripts that run Windows programs under Wine (test-windows.sh,
# test-consumers.sh): headless, in a prefix of this checkout's own.
#   wine_start    start one persistent server and make the prefix
#   wine_stop     end that server
wine=/usr/lib/wine/wine64

# A prefix of this checkout's own: `wineserver -k` must not end another checkout's
# programs. Kept between runs (making one takes a few seconds).
checkout_id=$(pwd | md5sum | cut -c1-8)
export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/vellix2-wine-$(id -u)-$checkout_id}
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY

wine_start() {
    mkdir -p "$WINEPREFIX"
    # One persistent server, and the prefix made before any program runs: Wine's
    # services started inside the first program would hold its output pipe open.
    # A server already running for this prefix (an earlier run's, persistent) serves too.
    wineserver -p 300 2>/dev/null || true
    timeout 180 wineboot -u </dev/null >/dev/null 2>&1 || true
}

wine_stop() {
    wineserver -k || true
}
