# Sourced by the scripts that run Windows programs under Wine (test-windows.sh,
# test-consumers.sh): headless, in a prefix of this checkout's own.
#   $wine         the 64-bit loader; $wine32 the 32-bit one (present with wine32)
#   wine_start    start one persistent server and make the prefix (status 1, with the
#                 set-up's output, when the prefix cannot be made)
#   wine_stop     end that server
# Everything goes through the loaders and the server themselves, never Debian's wrapper
# commands (wine, wineboot, wineserver): with wine32 installed those start the 32-bit
# loader even for 64-bit work, which dies at once on a kernel that runs no 32-bit
# programs. One win64 prefix serves both loaders (its syswow64 holds the 32-bit side).
wine=/usr/lib/wine/wine64
wine32=/usr/lib/wine/wine
wineserver=/usr/lib/wine/wineserver64

# A prefix of this checkout's own: `wineserver -k` must not end another checkout's
# programs. Kept between runs (making one takes a few seconds).
checkout_id=$(pwd | md5sum | cut -c1-8)
export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/vellix2-wine-$(id -u)-$checkout_id}
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINESERVER=$wineserver
unset DISPLAY

wine_start() {
    mkdir -p "$WINEPREFIX"
    # One persistent server, and the prefix made before any program runs: Wine's
    # services started inside the first program would hold its output pipe open.
    # A server already running for this prefix (an earlier run's, persistent) serves too:
    # that start fails harmlessly, and any real fault shows in the set-up below.
    "$wineserver" -p 300 2>/dev/null || true
    local log rc=0
    log=$(mktemp "${TMPDIR:-/tmp}/vellix2-wineboot.XXXXXX")
    timeout 180 "$wine" wineboot -u </dev/null >"$log" 2>&1 || rc=$?
    if [ $rc -ne 0 ]; then
        echo "wine: the prefix $WINEPREFIX could not be set up ($wine wineboot -u:" \
             "status $rc):" >&2
        tail -n 20 "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}

wine_stop() {
    "$wineserver" -k 2>/dev/null || true
}
