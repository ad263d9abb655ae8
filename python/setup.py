"""Builds kvadratna._solver from the library's own sources.

Which sources, with which options, and the version, are read from the
project's CMake files (cmake_reader.py), so that the package builds the
solver as CMake does, with no CMake on the machine, and no second list.
"""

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


class BuildSolver(build_ext):
    """The options come from a second reading, with the compiler that
    setuptools chose: the project's if()s ask which one it is."""

    def build_extensions(self):
        msvc = self.compiler.compiler_type == "msvc"
        command = "cl" if msvc else " ".join(self.compiler.compiler_so)
        try:
            build = cmake_reader.solver_build(cmake_reader.platform_facts(command))
        except cmake_reader.ReadError as e:
            sys.exit("kvadratna: reading the project's CMake files: %s" % e)
        for ext in self.extensions:
            ext.extra_compile_args = build["options"] + [_std(build["features"], msvc)]
            # setup() takes paths relative to this folder, and a path out of
            # it, as the library's are, would put objects beside the build
            # folder, which every Python shares; absolute, they stay inside.
            ext.sources = [os.path.abspath(s) for s in ext.sources]
        super().build_extensions()


def main():
    try:
        build = cmake_reader.solver_build()
    except cmake_reader.ReadError as e:
        sys.exit("kvadratna: reading the project's CMake files: %s" % e)
    # Relative, as setup() asks, and /-separated.
    files = [os.path.relpath(s, HERE).replace(os.sep, "/") for s in build["sources"]]
    sources = [s for s in files if s.endswith((".cpp", ".cc", ".c"))]
    headers = [s for s in files if s not in sources]
    import numpy

    solver = Extension(
        "kvadratna._solver",
        sources=["kvadratna/_solver.cpp"] + sources,
        depends=["kvadratna/solve_doc.h"] + headers,
        include_dirs=[os.path.relpath(d, HERE) for d in build["includes"]] + [numpy.get_include()],
        define_macros=[tuple(d.split("=", 1)) if "=" in d else (d, None) for d in build["definitions"]]
        + [("KVADRATNA_VERSION", '"%s"' % build["version"])],
        libraries=build["libraries"],
        language="c++",
    )
    setup(version=build["version"], ext_modules=[solver], cmdclass={"build_ext": BuildSolver})


main()
