#!/usr/bin/env bash
# no_cxx_runtime.sh STAGE WORK: libkvadratna.a, as installed, needs nothing of
# the C++ runtime. A C program's link brings no libstdc++, and the C
# consumers pull in only the archive members their two calls reach. So
# every member is held to it: no symbol it needs from outside the archive
# may be C++ (mangled, as operator new and std:: are), the C++ ABI's or the
# exception unwinder's, which only C++ exceptions call for.
source "$(dirname "$0")/lib.sh"
need nm binutils c++filt binutils
stage=$1 work=$2
fresh "$work"
lib=$(find "$stage" -name libkvadratna.a)
[[ -n "$lib" ]] || { echo "the install in $stage holds no libkvadratna.a" >&2; exit 1; }
nm --defined-only -g "$lib" | awk 'NF == 3 { print $3 }' >"$work/lib-defines"
# "member symbol" for each symbol a member needs from outside the archive.
nm -A -u "$lib" | awk 'NR == FNR { have[$1] = 1; next }
    !($NF in have) { sub(/:$/, "", $1); sub(/.*:/, "", $1); print $1, $NF }' "$work/lib-defines" - >"$work/lib-needs"
if grep -E ' (_Z|__cxa_|__gxx_personality|_Unwind_|__dynamic_cast)' "$work/lib-needs" >"$work/cxx-runtime"; then
    while read -r member symbol; do
        echo "libkvadratna.a: $member needs $symbol ($(c++filt "$symbol")) from the C++ runtime" >&2
    done <"$work/cxx-runtime"
    exit 1
fi
echo "libkvadratna.a needs from outside itself only: $(cut -d' ' -f2 "$work/lib-needs" | sort -u | tr '\n' ' ')"
