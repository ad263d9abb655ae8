#!/usr/bin/env bash
# zip_holds.sh ZIP DIR FOLDER FILE...: unpacks ZIP into DIR, made anew, and
# fails unless it holds the one folder FOLDER and in it exactly the FILEs.
# Each zip the project makes is one folder, so that unpacking it where a user
# keeps other files spills none among them.
source "$(dirname "$0")/lib.sh"
zip=$(realpath "$1") dir=$2 folder=$3
shift 3
fresh "$dir"
(cd "$dir" && cmake -E tar xf "$zip")
listing=$(cd "$dir" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
expected="./$folder $(printf "./$folder/%s\n" "$@" | LC_ALL=C sort | tr '\n' ' ')"
if [[ "$listing" != "$expected" ]]; then
    echo "${zip##*/} holds: $listing" >&2
    echo "and should hold: $expected" >&2
    exit 1
fi
