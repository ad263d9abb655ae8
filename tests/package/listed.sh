#!/usr/bin/env bash
# listed.sh BUILD [--need COMMAND PACKAGE] TEST...: the build registers
# each of these tests (and the machine has COMMAND, Debian's PACKAGE). Where a
# route's tests depend on what the machine has (qemu-x86_64 for the CPUs
# emulated without FMA and with AVX2, Python with NumPy for the package, two
# browsers for the page), a build that lost one would pass unseen on a
# machine that has it all, as CI's does.
source "$(dirname "$0")/lib.sh"
build=$1
shift
if [[ ${1:-} == --need ]]; then
    need "$2" "$3"
    shift 3
fi
listed=$(ctest --test-dir "$build" -N)
for t in "$@"; do
    grep -q " $t\$" <<<"$listed" || { echo "$build no longer runs $t" >&2; exit 1; }
done
