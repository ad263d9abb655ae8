#!/usr/bin/env bash
# make_packages.sh BUILD GENERATORS DIR: the packages of the build in BUILD,
# made by CPack into DIR anew, so that no package of an earlier version or
# run is taken for this one's.
source "$(dirname "$0")/lib.sh"
build=$1 generators=$2 dir=$3
fresh "$dir"
cpack --config "$build/CPackConfig.cmake" -G "$generators" -B "$dir"
