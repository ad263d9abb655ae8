#!/usr/bin/env bash
# bench_alone.sh SOURCE WORK: the bench preset builds without Boost and GSL,
# as on a machine that has neither, in a build of its own.
set -euo pipefail
source=$1 work=$2
rm -rf "$work"
(cd "$source" && cmake --preset bench -B "$work" -DCMAKE_DISABLE_FIND_PACKAGE_Boost=ON -DCMAKE_DISABLE_FIND_PACKAGE_GSL=ON)
cmake --build "$work"
