#!/usr/bin/env bash
# release_alone.sh SOURCE WORK PACKAGES: the README's first command, the
# release preset in a build of its own: it needs no GoogleTest or Python
# (a package CMake is told not to find fails the configure if anything asks
# for it), configures no tests, and its program solves a case. Its packages
# hold the files of those in PACKAGES, which the other checks unpack.
source "$(dirname "$0")/lib.sh"
need dpkg-deb dpkg
source=$1 work=$2 packages=$3
fresh "$work"
build=$work/build
(cd "$source" && cmake --preset release -B "$build" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON --no-warn-unused-cli) >"$work/configure.log" ||
    { cat "$work/configure.log" >&2; exit 1; }
[[ ! -e "$build/tests" ]] || { echo "the release preset configured the tests" >&2; exit 1; }
cmake --build "$build"
solves "$build/app/kvadratna"
cpack --config "$build/CPackConfig.cmake" -G "TGZ;DEB" -B "$work/packages" >/dev/null
# What each package holds, by name: the files' bytes differ (the program
# holds where it was built).
holds() {
    case $1 in
    *.deb) dpkg-deb --contents "$1" | awk '{ print $NF }' ;;
    *.tar.gz) tar -tzf "$1" ;;
    esac | LC_ALL=C sort
}
for p in "$packages"/*.deb "$packages"/*.tar.gz; do
    name=${p##*/}
    [[ -f "$work/packages/$name" ]] || { echo "the release preset makes no $name" >&2; exit 1; }
    diff <(holds "$p") <(holds "$work/packages/$name") >&2 ||
        { echo "$name from the release preset holds other files than this build's (above)" >&2; exit 1; }
done
echo "the release preset, without GoogleTest or Python: the program solves a case, and its packages hold the same files"
