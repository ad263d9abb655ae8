"""Builds kvadratna._solver from the library's own sources.

Which sources, with which options, and the version, are read from the
project's CMake files (cmake_reader.py), so that the package builds the
solver as CMake does, with no CMake on the machine, and no second list.
"""

import glob
import os
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cmake_reader  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def _std(features, msvc):
    for f in features:
        if f.startswith("cxx_std_"):
            n = f[len("cxx_std_"):]
            return "/std:c++%s" % n if msvc else "-std=c++%s" % n
    raise cmake_reader.ReadError("%s states no C++ standard" % cmake_reader.SOLVER)


def read(facts=None):
    try:
        return cmake_reader.solver_build(facts)
    except cmake_reader.ReadError as e:
        sys.exit("kvadratna: reading the project's CMake files: %s (python/cmake_reader.py reads them)" % e)


def sources(build):
    """The extension's sources, and the headers it depends on: every header
    beside a source or under an include folder, so that a build folder used
    again compiles again after any of them changed. Relative to this folder
    and /-separated, as setup() takes them."""
    compiled = [s for s in build["sources"] if s.endswith((".cpp", ".cc", ".c"))]
    folders = {os.path.dirname(s) for s in compiled} | set(build["includes"])
    headers = {h for d in folders for h in glob.glob(os.path.join(d, "**", "*.h"), recursive=True)}
    relative = lambda files: [os.path.relpath(f, HERE).replace(os.sep, "/") for f in files]  # noqa: E731
    return (["kvadratna/_solver.cpp"] + relative(compiled),
            ["kvadratna/solve_doc.h"] + relative(sorted(headers | set(build["sources"]) - set(compiled))))


class BuildSolver(build_ext):
    """The solver's build as read again with the compiler that setuptools
    chose, which the project's if()s ask about."""

    def build_extensions(self):
        msvc = self.compiler.compiler_type == "msvc"
        build = read(cmake_reader.platform_facts("cl" if msvc else " ".join(self.compiler.compiler_so)))
        for ext in self.extensions:
            ext.extra_compile_args = build["options"] + [_std(build["features"], msvc)]
            # A source out of this folder, as the library's are, given
            # relative, would put its object beside the build folder, which
            # every Python shares; absolute, it stays inside.
            ext.sources = [os.path.abspath(s) for s in sources(build)[0]]
        super().build_extensions()


def main():
    build = read()
    compiled, headers = sources(build)
    import numpy

    solver = Extension(
        "kvadratna._solver",
        sources=compiled,
        depends=headers,
        include_dirs=[os.path.relpath(d, HERE) for d in build["includes"]] + [numpy.get_include()],
        define_macros=[tuple(d.split("=", 1)) if "=" in d else (d, None) for d in build["definitions"]]
        + [("KVADRATNA_VERSION", '"%s"' % build["version"])],
        libraries=build["libraries"],
        language="c++",
    )
    setup(version=build["version"], ext_modules=[solver], cmdclass={"build_ext": BuildSolver})


main()
