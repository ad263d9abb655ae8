#!/usr/bin/env bash
# without_fma_listed.sh BUILD: on x86-64 the test build runs the library's
# tests on a CPU without FMA too, wherever qemu-x86_64 is installed
# (tests/CMakeLists.txt). On a machine that has it, a build that lost them
# would pass unseen.
source "$(dirname "$0")/lib.sh"
need qemu-x86_64 qemu-user
build=$1
listed=$(ctest --test-dir "$build" -N)
for t in unit_tests.without_fma contract.exact_roots_model.without_fma; do
    grep -q " $t\$" <<<"$listed" || { echo "$build no longer runs $t" >&2; exit 1; }
done
