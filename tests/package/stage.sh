#!/usr/bin/env bash
# stage.sh BUILD DIR: the build in BUILD installed into DIR anew, as
# `cmake --install BUILD --prefix DIR` installs it.
source "$(dirname "$0")/lib.sh"
build=$1 dir=$2
fresh "$dir"
cmake --install "$build" --prefix "$dir"
