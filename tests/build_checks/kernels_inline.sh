#!/usr/bin/env bash
# kernels_inline.sh NM LIBRARY: every helper of the solver's arithmetic
# (kvadratna::fp) is inline in the functions that use it, the batch's
# kernels among them, as a release build makes them. One left as a function
# of its own costs a call on every block a kernel solves; which<W> on x86-64
# is inline without being forced to be, and this is what holds it.
set -euo pipefail
nm=$1 library=$2
if "$nm" -C "$library" | grep 'kvadratna::fp::'; then
    echo "the arithmetic helpers above are functions of their own in $library, not inline" >&2
    exit 1
fi
echo "every arithmetic helper is inline in $library"
