#!/usr/bin/env bash
# consumer.sh WAY SOURCE STAGE WORK: the example in examples/ for one way to
# use the library, built against the staged install in STAGE (or, for
# add_subdirectory, the checkout in SOURCE) and run. Each is an example a
# user could copy, and each checks the roots of both functions to the bit.
# Warnings are errors in all four. The two in C link with cc, which brings
# no C++ runtime: only what the .pc file or the CMake package names besides
# the C library.
source "$(dirname "$0")/lib.sh"
way=$1 source=$2 stage=$3 work=$4
examples=$source/examples
fresh "$work"
cxx_flags=(-G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic")
case $way in
pkg-config)
    need cc gcc pkg-config pkg-config
    pc=$(find "$stage" -name kvadratna.pc)
    [[ -n "$pc" ]] || { echo "the install in $stage holds no kvadratna.pc" >&2; exit 1; }
    pc_dir=$(dirname "$pc")
    cc -std=c99 -pedantic -Wall -Wextra -Werror -o "$work/roots" "$examples/c/roots.c" \
        $(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs kvadratna)
    ;;
c-cmake)
    cmake -S "$examples/c-cmake" -B "$work" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
        "-DCMAKE_C_FLAGS=-std=c99 -pedantic -Wall -Wextra" -DCMAKE_PREFIX_PATH="$stage"
    cmake --build "$work"
    ;;
find-package)
    cmake -S "$examples/find-package" -B "$work" "${cxx_flags[@]}" -DCMAKE_PREFIX_PATH="$stage"
    cmake --build "$work"
    ;;
subdirectory)
    cmake -S "$examples/subdirectory" -B "$work" "${cxx_flags[@]}" -DKVADRATNA_SOURCE_DIR="$source"
    cmake --build "$work"
    # Inside another project kvadratna builds its library alone and installs
    # nothing.
    cmake --install "$work" --prefix "$work/install"
    if [[ -e "$work/kvadratna/app/kvadratna" || -e "$work/kvadratna/tests" || -e "$work/install" ]]; then
        echo "add_subdirectory(kvadratna) built or installs more than its library" >&2
        exit 1
    fi
    ;;
*)
    echo "consumer.sh: no way $way" >&2
    exit 2
    ;;
esac
"$work/roots"
