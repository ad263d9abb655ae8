#!/usr/bin/env bash
# deb_contents.sh PACKAGES WORK: the program's .deb is the program, which
# runs from where it unpacks, with its copyright; the library's files are
# the -dev package's.
source "$(dirname "$0")/lib.sh"
need dpkg-deb dpkg
packages=$1 work=$2
deb=$(one "$packages/kvadratna_*.deb")
dev_deb=$(one "$packages/libkvadratna-dev_*.deb")
fresh "$work"
dpkg-deb --extract "$deb" "$work/deb"
solves "$work/deb/usr/bin/kvadratna"
test -f "$work/deb/usr/share/doc/kvadratna/copyright"
dpkg-deb --contents "$deb" >"$work/deb-contents"
dpkg-deb --contents "$dev_deb" >"$work/dev-deb-contents"
if grep -E '\.(h|a|pc|cmake)$' "$work/deb-contents"; then
    echo "${deb##*/} holds the library's files above" >&2
    exit 1
fi
grep -q '/usr/include/kvadratna/quadratic.h$' "$work/dev-deb-contents" ||
    { echo "${dev_deb##*/} holds no kvadratna/quadratic.h" >&2; exit 1; }
