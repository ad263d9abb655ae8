# What the package checks share; each sources this. The tools they run are
# Debian's, as CI installs them (.ci/run); a missing one fails the check with
# the package to install, rather than pass it by.
set -euo pipefail
# Under pipefail, a reader that stops early (grep -q at its first match)
# fails the pipeline whenever its writer is still writing and dies of
# SIGPIPE. So no listing is piped into such a reader here: each is read
# whole, from a file or a command substitution, before anything matches.

need() {  # need COMMAND PACKAGE...: each COMMAND, from Debian's PACKAGE
    while (($#)); do
        command -v "$1" >/dev/null || { echo "${0##*/}: $1 is not installed (Debian's $2)" >&2; exit 1; }
        shift 2
    done
}

fresh() {  # fresh DIR: DIR, empty, whatever an earlier run left there
    rm -rf "$1"
    mkdir -p "$1"
}

solves() {  # solves PROGRAM...: the program solves one case right, in bounded time
    local got expected
    expected="Unesite 3 koeficijenta kvadratne jednacine: Jednacina ima 2 resenja: (x1 = 2) (x2 = 1)."
    got=$(printf '1 -3 2\n' | timeout 120 "$@" | tr -d '\r') ||
        { echo "$* did not run to its end: status $?" >&2; exit 1; }
    [[ "$got" == "$expected" ]] || { echo "$* printed: $got" >&2; exit 1; }
}

one() {  # one PATTERN: the one file that PATTERN names, which must exist
    local files=($1)
    [[ ${#files[@]} == 1 && -e "${files[0]}" ]] || { echo "not one file matches $1: ${files[*]}" >&2; exit 1; }
    echo "${files[0]}"
}
