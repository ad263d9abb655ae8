#!/usr/bin/env bash
# tgz_runs.sh PACKAGES WORK: the .tar.gz unpacks to a folder whose program
# runs from there, beside its manual page.
source "$(dirname "$0")/lib.sh"
packages=$1 work=$2
tgz=$(one "$packages/kvadratna-*-Linux.tar.gz")
fresh "$work"
tar -xzf "$tgz" -C "$work"
folder=$(one "$work/kvadratna-*-Linux")
solves "$folder/bin/kvadratna"
test -f "$folder/share/man/man1/kvadratna.1.gz" || { echo "${folder##*/} holds no manual page" >&2; exit 1; }
