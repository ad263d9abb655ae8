#!/usr/bin/env bash
# bench_columns.sh NM BENCH: the benchmark was built with Boost's and GSL's
# columns beside the library's functions, and Boost's quadratic_roots inline
# in its loop, as in a caller's code, where no function of it stays.
set -euo pipefail
nm=$1 bench=$2
symbols=$("$nm" -C "$bench")
for column in boost_loop:Boost:libboost-dev gsl_roots:GSL:libgsl-dev; do
    IFS=: read -r symbol who package <<<"$column"
    grep -q "$symbol" <<<"$symbols" ||
        { echo "the benchmark was built without $who's column (Debian's $package)" >&2; exit 1; }
done
if grep 'quadratic_roots' <<<"$symbols"; then
    echo "Boost's quadratic_roots is a function of its own in the benchmark (above), not inline in its loop" >&2
    exit 1
fi
echo "the benchmark has Boost's and GSL's columns, Boost inline"
