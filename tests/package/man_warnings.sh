#!/usr/bin/env bash
# man_warnings.sh PACKAGES WORK: the manual page, as the .deb installs it,
# renders without a single warning from man or groff.
source "$(dirname "$0")/lib.sh"
need dpkg-deb dpkg man man-db
packages=$1 work=$2
deb=$(one "$packages/kvadratna_*.deb")
fresh "$work"
dpkg-deb --extract "$deb" "$work/deb"
man --warnings -l "$work/deb/usr/share/man/man1/kvadratna.1.gz" 2>"$work/man.log" >/dev/null
if [[ -s "$work/man.log" ]]; then
    cat "$work/man.log" >&2
    exit 1
fi
