#!/usr/bin/env bash
# tests_listed.sh BUILD TEST...: the build in BUILD runs each TEST. For the
# tests that a build registers only where the machine has what they need:
# on a machine that has it, a build that lost them would pass unseen.
source "$(dirname "$0")/lib.sh"
build=$1
shift
listed=$(ctest --test-dir "$build" -N)
for t in "$@"; do
    grep -q " $t\$" <<<"$listed" || { echo "$build no longer runs $t" >&2; exit 1; }
done
