#!/usr/bin/env bash
# web_zip.sh ZIP WORK FOLDER PAGE LICENSE: the page's zip is the page and the
# license, in one folder, the same bytes as the build's, and nothing of the
# console's.
source "$(dirname "$0")/lib.sh"
zip=$1 work=$2 folder=$3 page=$4 license=$5
"$(dirname "$0")/zip_holds.sh" "$zip" "$work" "$folder" LICENSE kvadratna.html
cmp "$work/$folder/kvadratna.html" "$page"
cmp "$work/$folder/LICENSE" "$license"
echo "${zip##*/}: kvadratna.html ($(stat -c %s "$page") bytes) and LICENSE"
