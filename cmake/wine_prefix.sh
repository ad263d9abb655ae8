# What the two Wine runners share, wine64.sh and wine32.sh, which source
# this: the environment a test needs, and a prefix made before a test runs.
#
# The tests compare standard error exactly, and Wine writes there too:
# fixme: and err: lines, which WINEDEBUG=-all silences, and, while a new
# prefix sets itself up in the background, lines that no setting silences.
# So a prefix that does not exist yet is made here, its output going to a
# log, and waited for before anything else runs in it. Every step is
# bounded in time, so a broken Wine fails instead of hanging.

export WINEDEBUG=-all
prefix=${WINEPREFIX:-$HOME/.wine}
made=$prefix/kvadratna-prefix.log  # there while a prefix is being made, or was left half made
wine64=/usr/lib/wine/wine64        # Debian's loader, called directly
[[ -x "$wine64" ]] || wine64=$(command -v wine64 || true)

fail() {
    echo "${0##*/}: $*" >&2
    exit 2
}

# A prefix is made once the registry is saved, which Wine does when its
# server ends, and the log is gone, which happens only once that went well.
# One maker at a time, should tests run side by side.
wine_make_prefix() {
    [[ -f "$prefix/system.reg" && ! -e "$made" ]] && return 0
    [[ -n "$wine64" ]] || fail "no 64-bit Wine loader (Debian's wine64) to make the prefix $prefix with"
    mkdir -p "$prefix"
    (
        flock -w 900 9 || fail "another process has been making the prefix $prefix for 900 s"
        [[ -f "$prefix/system.reg" && ! -e "$made" ]] && exit 0
        # No display, or Wine could open a dialog that waits for a click; and
        # no offer to install Mono or Gecko, which a test never needs.
        if ! env -u DISPLAY -u WAYLAND_DISPLAY WINEDLLOVERRIDES="mscoree,mshtml=" \
            timeout 300 "$wine64" wineboot --init </dev/null >"$made" 2>&1; then
            cat "$made" >&2
            fail "making the Wine prefix $prefix failed (the log: $made)"
        fi
        # The set-up goes on in the background after wineboot has returned.
        timeout 300 wineserver -w || fail "the new Wine prefix $prefix was not ready within 300 s"
        [[ -f "$prefix/system.reg" ]] || fail "wineboot made no registry in $prefix (the log: $made)"
        rm -f "$made"
    ) 9>"$prefix/.kvadratna-prefix.lock"
}

# Tests start quickly in a server that is already running. Wine's helper
# services start with a server's first program and inherit its standard
# streams, and an execute_process() waits for every writer of its pipes: so
# they start here, on /dev/null, not on a test's pipes. The server ends by
# itself a minute after its last program, the services with it; it too
# holds no stream of its caller's. Where a server runs already it is kept
# as it is.
wine_start_server() {
    wineserver -p60 </dev/null >/dev/null 2>&1 || true
    timeout 120 "$wine64" hostname </dev/null >/dev/null 2>&1 ||
        fail "Wine could not run the prefix's own hostname.exe in $prefix"
}
