"""Holds python/cmake_reader.py to CMake: the solver's sources, options,
definitions, features, include folders, libraries and the version, as
CMake itself evaluated them for this build (python/CMakeLists.txt writes
them, with the facts of the platform, to the file named here), against the
reader's reading of the same CMake files for the same facts. Only Python's
standard library: it runs on every route that tests, cross builds included.

    reader_matches_cmake.py SOLVER_BUILD_FILE
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import cmake_reader  # noqa: E402


def read(path):
    """KEY=ITEM|ITEM... lines, as python/CMakeLists.txt writes them."""
    out = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("=")
            out[key] = [v for v in value.split("|") if v]
    return out


def main(path):
    cmake = read(path)
    facts = dict(f.split("=", 1) for f in cmake["facts"])
    try:
        reader = cmake_reader.solver_build(facts)
    except cmake_reader.ReadError as e:
        sys.exit("python/cmake_reader.py cannot read what CMake builds: %s" % e)
    source_dir = cmake["source_dir"][0]
    hardening = set(cmake["hardening"])
    want = {
        "version": cmake["version"][0],
        "sources": sorted(os.path.normpath(os.path.join(source_dir, s)) for s in cmake["sources"]),
        "options": [o for o in cmake["options"] if o not in hardening],
        "definitions": cmake["definitions"],
        "features": cmake["features"],
        "includes": [os.path.normpath(d) for d in cmake["includes"]],
        "libraries": cmake["libraries"],
    }
    got = dict(reader, sources=sorted(os.path.normpath(s) for s in reader["sources"]),
               includes=[os.path.normpath(d) for d in reader["includes"]])
    wrong = [k for k in want if want[k] != got[k]]
    for k in wrong:
        print("%s: CMake builds the solver with %r, python/cmake_reader.py reads %r" % (k, want[k], got[k]),
              file=sys.stderr)
    if cmake["source_properties"]:
        wrong.append("source_properties")
        print("per-source settings, which the package cannot give one source alone: %s"
              % ", ".join(cmake["source_properties"]), file=sys.stderr)
    if wrong:
        sys.exit(1)
    print("python/cmake_reader.py reads the solver as CMake builds it here: %d sources, options %s"
          % (len(got["sources"]), " ".join(got["options"])))


if __name__ == "__main__":
    main(sys.argv[1])
