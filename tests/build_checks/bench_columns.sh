#!/usr/bin/env bash
# bench_columns.sh NM BENCH: the benchmark was built with Boost's and GSL's
# columns beside the library's functions.
set -euo pipefail
nm=$1 bench=$2
symbols=$("$nm" -C "$bench")
for column in boost_roots:Boost:libboost-dev gsl_roots:GSL:libgsl-dev; do
    IFS=: read -r symbol who package <<<"$column"
    grep -q "$symbol" <<<"$symbols" ||
        { echo "the benchmark was built without $who's column (Debian's $package)" >&2; exit 1; }
done
echo "the benchmark has Boost's and GSL's columns"
