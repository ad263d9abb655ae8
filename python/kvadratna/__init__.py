"""The real roots of quadratic equations over NumPy arrays, exactly.

``kvadratna.solve(a, b, c)`` is a NumPy ufunc: for each a*x**2 + b*x + c = 0
it gives the number of real roots and the roots, each the double nearest
the exact root of the equation whose coefficients are exactly the given
doubles (see ``help(kvadratna.solve)``). It is kvadratna's C library, the
console program's solver, compiled into this package.

>>> import kvadratna
>>> kvadratna.solve([1, 1], [-3, 0], [2, -2])
(array([2, 2], dtype=int32), array([2.        , 1.41421356]), array([ 1.        , -1.41421356]))

``kvadratna.dask.solve`` does the same over Dask arrays, block by block,
on one machine or a cluster.
"""

from ._solver import __version__, solve

__all__ = ["solve", "dask", "__version__"]


def __getattr__(name):
    # Dask is optional: its module is imported when first named.
    if name == "dask":
        import importlib

        return importlib.import_module(".dask", __name__)
    raise AttributeError("module %r has no attribute %r" % (__name__, name))
