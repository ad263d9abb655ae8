#!/usr/bin/env bash
# zip_alone.sh SOURCE PRESET ZIP WORK FOLDER: the Windows zip built with
# CMake, Ninja and MinGW-w64 alone, as the README says, in a build of its
# own. Without tests a Windows zip needs no GoogleTest, Python or Wine, and
# without groff it takes the manual's Windows text as rendered in man/. A
# package CMake is told not to find fails the configure if anything asks
# for it, and KVADRATNA_GROFF=OFF builds as if there were no groff. The zip
# must hold the files of ZIP, the full build's, the text files the same
# bytes (the .exe holds the time it was linked).
source "$(dirname "$0")/lib.sh"
source=$1 preset=$2 zip=$3 work=$4 folder=$5
here=$(dirname "$0")
fresh "$work"
alone=$work/build
(cd "$source" && cmake --preset "$preset" -B "$alone" -DBUILD_TESTING=OFF -DKVADRATNA_GROFF=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON --no-warn-unused-cli) >"$work/configure.log" ||
    { cat "$work/configure.log" >&2; exit 1; }
[[ ! -e "$alone/tests" ]] || { echo "the configure without tests configured the tests" >&2; exit 1; }
cmake --build "$alone"
(cd "$alone" && cpack -G ZIP >/dev/null)
"$here/zip_holds.sh" "$alone/${zip##*/}" "$work/alone" "$folder" LICENSE.txt README.txt kvadratna.exe
"$here/zip_holds.sh" "$zip" "$work/full" "$folder" LICENSE.txt README.txt kvadratna.exe
cmp "$work/alone/$folder/README.txt" "$work/full/$folder/README.txt"
cmp "$work/alone/$folder/LICENSE.txt" "$work/full/$folder/LICENSE.txt"
echo "${zip##*/} without GoogleTest, Python, Wine or groff: the same files and text"
