#!/usr/bin/env bash
# zip_contents.sh ZIP WORK FOLDER KIND: a Windows zip unpacks to one folder
# holding the program, whose file type starts with KIND, and two text files
# with CR LF line endings; its README is the manual's Windows text.
source "$(dirname "$0")/lib.sh"
need file file
zip=$1 work=$2 folder=$3 kind=$4
here=$(dirname "$0")
"$here/zip_holds.sh" "$zip" "$work" "$folder" LICENSE.txt README.txt kvadratna.exe
dir=$work/$folder
f=$(file -b "$dir/kvadratna.exe")
[[ "$f" == "$kind"* ]] || { echo "$folder/kvadratna.exe is not a $kind: $f" >&2; exit 1; }
# The README is the manual's Windows text: the program by its Windows name,
# and nothing that holds on Unix alone.
readme=$(<"$dir/README.txt")
if [[ "$readme" != *kvadratna.exe* ]] ||
    grep -n -E 'SIGPIPE|/dev/|\$\?|printf\(3\)|KVADRATNA\(1\)|kvadratna ' <<<"$readme"; then
    echo "$folder/README.txt is not the manual's Windows text (above: what holds on Unix alone)" >&2
    exit 1
fi
for f in README.txt LICENSE.txt; do
    if LC_ALL=C grep -qv $'\r$' "$dir/$f" || [[ $(tail -c 2 "$dir/$f" | od -An -tx1 | tr -d ' ') != 0d0a ]] ||
        LC_ALL=C grep -q '[^[:print:][:space:]]' "$dir/$f"; then
        echo "$folder/$f is not ASCII text with CR LF line endings" >&2
        exit 1
    fi
done
echo "${zip##*/}: $kind, README.txt and LICENSE.txt with CR LF"
