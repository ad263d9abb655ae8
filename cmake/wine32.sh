#!/usr/bin/env bash
# Runs a 32-bit Windows program under Wine, for the tests of the i686 MinGW
# build: wine32.sh PROGRAM.exe [ARGS...], in WINEPREFIX (~/.wine where it is
# unset), with the environment the tests need. The prefix is a WoW64 one,
# whose 64-bit wineserver serves 32-bit programs too, made with wine64
# wineboot where there is none (wine_prefix.sh). `wine32.sh --setup` picks
# the route, says which one and why, prepares the prefix for it and starts
# the server the tests share; CTest runs it before it lists the tests. A
# plain run picks the same route and prepares what is missing.
#
# Wine 8.0's 32-bit loader (Debian 12's wine32:i386) is a 32-bit Linux
# program, so there are two routes:
# - native, where the kernel runs 32-bit x86 programs;
# - qemu-i386, where it does not. Debian 12's qemu 7.2 runs the loader when
#   three things are done:
#   1. WINELOADERNOEXEC=1: the loader would otherwise re-exec itself through
#      wine-preloader, which the kernel cannot run ("could not exec the wine
#      loader").
#   2. wine32-noreplace.c, built here and preloaded into the loader only (see
#      its comment): without it each start takes about 45 s instead of 0.3 s.
#   3. wine64 wineboot cannot run the 32-bit half of the prefix's set-up on
#      such a kernel, so syswow64 stays empty; --setup runs that step on this
#      route.
# Every step is bounded in time, so a broken Wine fails instead of hanging.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_prefix.sh"
loader=/usr/lib/wine/wine
state=$prefix/kvadratna-wine32
shim=$state/noreplace.so
kernel32=$prefix/drive_c/windows/syswow64/kernel32.dll  # there once the 32-bit system is

# Where 32-bit system calls are forbidden the loader dies by SIGSYS, timeout
# passes the signal on, and the shell that waits for it says "Bad system
# call" on its own stderr, which is a test's. So a subshell waits, with its
# stderr gone too; the exit keeps it from handing its shell to timeout.
runs_natively() {
    (timeout 60 "$loader" --version; exit $?) >/dev/null 2>&1
}

# Builds the preload library for the qemu route where it is missing or old;
# a new one replaces the old in one rename, so runs side by side are safe.
build_shim() {
    [[ -f "$shim" && ! "$here/wine32-noreplace.c" -nt "$shim" ]] && return 0
    command -v i686-linux-gnu-gcc >/dev/null || return 1
    mkdir -p "$state"
    i686-linux-gnu-gcc -O2 -shared -fPIC -o "$shim.$$" "$here/wine32-noreplace.c" -ldl && mv "$shim.$$" "$shim"
}

runs_under_qemu() {
    command -v qemu-i386 >/dev/null || { why_not="qemu-i386 (qemu-user) is not installed"; return 1; }
    # Wine answers --version only before it would re-exec itself.
    timeout 60 qemu-i386 "$loader" --version >/dev/null 2>&1 || { why_not="qemu-i386 cannot run it either"; return 1; }
    build_shim || { why_not="i686-linux-gnu-gcc could not build $shim"; return 1; }
}

# Sets route, and why it was taken.
pick_route() {
    [[ -x "$loader" ]] || fail "no 32-bit Wine loader at $loader (Debian's wine32:i386)"
    if runs_natively; then
        route=native why="this kernel runs 32-bit x86 programs"
    elif runs_under_qemu; then
        route=qemu why="this kernel cannot run 32-bit x86 programs, and qemu-i386 runs Wine's loader"
    else
        fail "this kernel cannot run the 32-bit Wine loader, and $why_not"
    fi
}

under_qemu() {  # under_qemu PROGRAM ARGS...: the loader on the qemu route
    WINELOADERNOEXEC=1 exec qemu-i386 -E "LD_PRELOAD=$shim" "$loader" "$@"
}

prepare() {
    if [[ $route == qemu && ! -f "$kernel32" ]]; then
        # The step wineboot takes for the 32-bit system, run by hand. Its
        # output goes to a log, not into the output of a test.
        mkdir -p "$state"
        if ! WINEBOOTSTRAPMODE=1 timeout 300 "$0" --run 'C:\windows\syswow64\rundll32.exe' \
            setupapi,InstallHinfSection Wow64Install 128 '\\?\Z:\usr\share\wine\wine.inf' \
            </dev/null >"$state/setup.log" 2>&1; then
            cat "$state/setup.log" >&2
            fail "setting up the prefix's 32-bit system under qemu-i386 failed"
        fi
        # Its server and what it started end before the tests start theirs.
        timeout 300 wineserver -w || fail "the server of the 32-bit set-up did not end within 300 s"
    fi
    [[ -f "$kernel32" ]] || fail "the prefix $prefix has no 32-bit system (syswow64/kernel32.dll)"
}

locked() {  # one preparation at a time, should tests run in parallel
    wine_make_prefix
    (flock -w 900 9 || fail "another process has been preparing $prefix for 900 s"; "$@") 9>"$prefix/.kvadratna-wine32.lock"
}

case "${1:-}" in
--setup)
    pick_route
    locked prepare
    wine_start_server
    timeout 120 "$0" 'C:\windows\syswow64\hostname.exe' </dev/null >/dev/null 2>&1 ||
        fail "32-bit Wine ($route route) could not run the prefix's own hostname.exe"
    echo "wine32.sh: 32-bit Wine runs $([[ $route == native ]] && echo natively || echo under qemu-i386): $why"
    exit 0
    ;;
--run)  # internal: the qemu route, prepared or not
    shift
    under_qemu "$@"
    ;;
esac
pick_route
if [[ $route == native ]]; then
    wine_make_prefix
    exec "$loader" "$@"
fi
[[ -f "$kernel32" ]] || locked prepare
under_qemu "$@"
