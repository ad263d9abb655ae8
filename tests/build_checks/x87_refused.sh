#!/usr/bin/env bash
# x87_refused.sh CXX INCLUDE BUILD OBJECTS SOURCE...: in the build in BUILD,
# asked for x87 arithmetic, every object compiled from solver/ takes
# -mfpmath=sse after it; and each of the solver's SOURCEs, compiled by CXX
# outside CMake, refuses to compile for x87 arithmetic, or with -ffast-math,
# for the arithmetic's sake (binary64.h).
source "$(dirname "$0")/solver_objects.sh"
cxx=$1 include=$2 build=$3 objects=$4
shift 4
listing=$(solver_objects "$build" "$objects")
count=0
while IFS=$'\t' read -r object flags; do
    [[ "$flags" =~ -mfpmath=387.*-mfpmath=sse ]] ||
        { echo "$object is not compiled for SSE2 after -mfpmath=387: $flags" >&2; exit 1; }
    count=$((count + 1))
done <<<"$listing"
echo "$count objects of solver/: -mfpmath=sse after the -mfpmath=387 asked for"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# flags, and what the refusal must name
refusals=(
    "-mfpmath=387|FLT_EVAL_METHOD"
    "-msse2 -mfpmath=sse -ffast-math|-ffast-math"
)
for source in "$@"; do
    for r in "${refusals[@]}"; do
        flags=${r%|*} reason=${r#*|}
        if $cxx $flags -std=c++17 -I"$include" -fsyntax-only "$source" 2>"$log"; then
            echo "${source##*/} compiled with $flags" >&2
            exit 1
        fi
        if ! grep -q -- "$reason" "$log"; then
            cat "$log" >&2
            echo "${source##*/} failed to compile with $flags, but not for its arithmetic ($reason)" >&2
            exit 1
        fi
    done
    echo "${source##*/}: refused with -mfpmath=387 and with -ffast-math"
done
