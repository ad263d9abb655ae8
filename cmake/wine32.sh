#!/usr/bin/env bash
# Runs a 32-bit Windows program under Wine, for the tests of the i686 MinGW
# build: wine32.sh PROGRAM.exe [ARGS...], in the WINEPREFIX that .ci/run has
# made with wine64 wineboot (a WoW64 prefix, whose 64-bit wineserver serves
# 32-bit programs too).
#
# Written for Debian 12: Wine 8.0 from wine32:i386. Its loader is a 32-bit
# Linux program, so the kernel must run 32-bit x86 programs; where it cannot,
# this says so and fails rather than leave a test to hang. Running the loader
# under qemu-i386 instead does not work with Debian 12's qemu 7.2: even with
# MAP_FIXED_NOREPLACE made to fail as the kernel would, the signal frames it
# builds carry no trap number, so Wine cannot tell a page fault it should
# resolve from a crash, and the program dies in ntdll.
set -euo pipefail
loader=/usr/lib/wine/wine

if [[ ! -x "$loader" ]]; then
    echo "wine32.sh: no 32-bit Wine loader at $loader (Debian's wine32:i386)" >&2
    exit 2
fi
if ! "$loader" --version >/dev/null 2>&1; then
    echo "wine32.sh: this kernel cannot run the 32-bit Wine loader" >&2
    exit 2
fi
exec "$loader" "$@"
