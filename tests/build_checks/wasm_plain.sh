#!/usr/bin/env bash
# wasm_plain.sh NM BUILD OBJECTS: in the WebAssembly build in BUILD, every
# object compiled from solver/ keeps -ffp-contract=off -fno-fast-math and
# has no flag for x86 arithmetic, and none refers to fma or to a CPU check:
# the fast path's fused arithmetic is not compiled at all.
source "$(dirname "$0")/solver_objects.sh"
nm=$1 build=$2 objects=$3
listing=$(solver_objects "$build" "$objects")
count=0
while IFS=$'\t' read -r object flags; do
    [[ "$flags" == *"-ffp-contract=off -fno-fast-math"* ]] ||
        { echo "$object is compiled without -ffp-contract=off -fno-fast-math: $flags" >&2; exit 1; }
    if grep -E -o -- '-m(sse|fpmath)[^ ]*' <<<"$flags"; then
        echo "$object, WebAssembly, is compiled with the flags for x86 arithmetic above" >&2
        exit 1
    fi
    symbols=$("$nm" "$build/$object")
    if grep -E '\bfma\b|__cpu_model|cpu_supports' <<<"$symbols"; then
        echo "$object, WebAssembly, has a fused path (above)" >&2
        exit 1
    fi
    count=$((count + 1))
done <<<"$listing"
echo "$count objects of solver/ in WebAssembly: the plain path alone, with -ffp-contract=off -fno-fast-math"
