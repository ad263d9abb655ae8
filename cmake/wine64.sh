#!/usr/bin/env bash
# Runs a 64-bit Windows program under Wine, for the tests of the x86-64
# MinGW build: wine64.sh PROGRAM.exe [ARGS...], in WINEPREFIX (~/.wine where
# it is unset), with the environment the tests need, making the prefix
# first where there is none (wine_prefix.sh). `wine64.sh --setup`, which
# CTest runs before it lists the tests, also starts the server they share.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_prefix.sh"

wine_make_prefix
if [[ "${1:-}" == --setup ]]; then
    wine_start_server
    echo "wine64.sh: the Wine prefix $prefix is ready"
    exit 0
fi
exec "$wine64" "$@"
