#!/usr/bin/env bash
# solves.sh PROGRAM...: the program solves one case right, in bounded time.
source "$(dirname "$0")/lib.sh"
solves "$@"
