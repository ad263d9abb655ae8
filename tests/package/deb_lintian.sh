#!/usr/bin/env bash
# deb_lintian.sh PACKAGES WORK: Debian's own checks on each .deb in
# PACKAGES. Any error or warning fails; notes are shown.
source "$(dirname "$0")/lib.sh"
need dpkg-deb dpkg lintian lintian
packages=$1 work=$2
deb=$(one "$packages/kvadratna_*.deb")
dev_deb=$(one "$packages/libkvadratna-dev_*.deb")
fresh "$work"
for d in "$deb" "$dev_deb"; do
    dpkg-deb --info "$d"
    if ! lintian --pedantic --display-info --tag-display-limit 0 "$d" >"$work/lintian.log" 2>"$work/lintian.err"; then
        cat "$work/lintian.log" "$work/lintian.err" >&2
        exit 1
    fi
    cat "$work/lintian.log"
    if grep -E '^[EW]: ' "$work/lintian.log"; then
        echo "lintian reported the errors or warnings above on ${d##*/}" >&2
        exit 1
    fi
done
