# What the build checks share; each sources this.
set -euo pipefail

# solver_objects BUILD OBJECTS: "object<TAB>flags" for every object that
# BUILD's build.ninja compiles from solver/, with the flags it compiles it
# with. OBJECTS, the solver library's own, joined by ":", must all be among
# them: a target renamed or moved must not leave nothing to check.
solver_objects() {
    local build=$1 objects=$2 listing o
    listing=$(awk '
        /^build solver\/[^:]*\.o:/ { object = $2; sub(/:$/, "", object); next }
        object != "" && /^  FLAGS = / { sub(/^  FLAGS = /, ""); print object "\t" $0; object = ""; next }
        /^[^ ]/ { object = "" }' "$build/build.ninja")
    [[ -n "$listing" ]] || { echo "$build/build.ninja compiles nothing from solver/" >&2; exit 1; }
    local -A compiled=()
    while IFS=$'\t' read -r o _; do compiled[$o]=1; done <<<"$listing"
    local IFS=:
    for o in $objects; do
        o=${o//\/.\//\/}  # CMake names them dir/./file.o
        o=${o#"$build"/}
        [[ -n "${compiled[$o]:-}" ]] ||
            { echo "$build/build.ninja does not compile $o, an object of the solver" >&2; exit 1; }
    done
    echo "$listing"
}
