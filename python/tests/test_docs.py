"""The package as a user reads it: the examples in its docstrings run,
help() reads as for NumPy's ufuncs, the version is the project's, and the
type stubs describe what is there."""

import ast
import doctest
import importlib.metadata
import os
import pydoc
import re

import numpy as np
import pytest

import kvadratna
from conftest import need

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGE = os.path.dirname(kvadratna.__file__)


def _dask():
    need("dask")
    return importlib.import_module("kvadratna.dask")


DOCUMENTED = {
    "kvadratna": lambda: kvadratna.__doc__,
    "kvadratna.solve": lambda: kvadratna.solve.__doc__,
    "kvadratna.dask": lambda: _dask().__doc__,
    "kvadratna.dask.solve": lambda: _dask().solve.__doc__,
}


@pytest.mark.parametrize("name", sorted(DOCUMENTED))
def test_docstring_examples_run(name):
    test = doctest.DocTestParser().get_doctest(DOCUMENTED[name](), {}, name, None, 0)
    runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    runner.run(test)
    failed, attempted = runner.summarize(verbose=False)
    assert failed == 0


def test_help_reads_as_numpys_ufuncs():
    text = pydoc.render_doc(kvadratna.solve, renderer=pydoc.plaintext)
    theirs = pydoc.render_doc(np.divmod, renderer=pydoc.plaintext)
    # Their first lines, their sections, in their order.
    assert text.splitlines()[:3] == ["Python Library Documentation: ufunc", "", "solve = <ufunc 'solve'>"]
    assert re.search(r"^    solve\(x1, x2, x3\[, out1, out2, out3\], / \[, out=\(None, None, None\)\], \*, where=True",
                     text, re.M)
    sections = ["Parameters", "Returns", "Notes", "Examples"]
    assert [s for s in sections if "\n    %s\n    %s\n" % (s, "-" * len(s)) in text] == sections
    assert [s for s in sections if "\n    %s\n    %s\n" % (s, "-" * len(s)) in theirs][:2] == sections[:2]
    for name in ("out : ", "where : ", "count : ", "x1 : ", "x2 : "):
        assert "\n    " + name in text


def test_version_is_the_projects():
    with open(os.path.join(HERE, "..", "..", "CMakeLists.txt"), encoding="utf-8") as f:
        stated = re.search(r"^project\(kvadratna\s+VERSION\s+([0-9.]+)", f.read(), re.M).group(1)
    assert kvadratna.__version__ == stated == importlib.metadata.version("kvadratna")


def _stub(name):
    with open(os.path.join(PACKAGE, name), encoding="utf-8") as f:
        return ast.parse(f.read())


def test_stubs_are_installed_and_name_what_is_there():
    assert os.path.exists(os.path.join(PACKAGE, "py.typed"))
    tree = _stub("__init__.pyi")
    names = {n.target.id for n in tree.body if isinstance(n, ast.AnnAssign)}
    stated = next(ast.literal_eval(n.value) for n in tree.body if isinstance(n, ast.Assign)
                  and [t.id for t in n.targets] == ["__all__"])
    assert names == set(stated) == set(kvadratna.__all__)
    # The ufunc's class: each property typed Literal[...] holds that, and
    # each typed None is None, or a method that NumPy refuses to run on a
    # ufunc of three inputs and three outputs, as its own stubs type them.
    refused = {"reduce": (np.ones(3),), "accumulate": (np.ones(3),), "reduceat": (np.ones(3), [0]),
               "outer": (np.ones(2), np.ones(2)), "at": (np.ones(3), [0], 1.0, 1.0)}
    ufunc = next(n for n in tree.body if isinstance(n, ast.ClassDef) and n.name == "_Solve")
    properties = [p for p in ufunc.body if isinstance(p, ast.FunctionDef) and p.name != "__call__"]
    for prop in properties:
        value, returns = getattr(kvadratna.solve, prop.name), prop.returns
        if prop.name in refused:
            assert isinstance(returns, ast.Constant) and returns.value is None
            with pytest.raises(ValueError):
                value(*refused[prop.name])
        elif isinstance(returns, ast.Constant) and returns.value is None:
            assert value is None, prop.name
        else:
            assert ast.unparse(returns) == "Literal[%r]" % value, prop.name
    assert len(properties) == 12
    dask_stub = _stub("dask.pyi").body
    functions = {n.name for n in dask_stub if isinstance(n, ast.FunctionDef)}
    stated = next(ast.literal_eval(n.value) for n in dask_stub if isinstance(n, ast.Assign))
    assert functions == set(stated) == set(_dask().__all__)
