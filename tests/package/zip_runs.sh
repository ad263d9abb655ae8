#!/usr/bin/env bash
# zip_runs.sh ZIP WORK FOLDER RUNNER...: the program solves a case from where
# the Windows zip unpacks, under the build's Wine runner.
source "$(dirname "$0")/lib.sh"
zip=$1 work=$2 folder=$3
shift 3
"$(dirname "$0")/zip_holds.sh" "$zip" "$work" "$folder" LICENSE.txt README.txt kvadratna.exe
# The Wine server of the other tests may have ended by now; a new one would
# start Wine's services on this check's pipe, which then stays open after
# the program. The runner's --setup starts them apart, on /dev/null.
"$@" --setup >/dev/null
solves "$@" "$work/$folder/kvadratna.exe"
echo "${zip##*/}: kvadratna.exe solves a case under $*"
