"""kvadratna.solve over Dask arrays, block by block.

Dask carries a ufunc with one output through NumPy's protocol, but answers
NotImplemented for one with three that it does not know, as Dask 2022.12
does for ``kvadratna.solve``; ``solve`` here asks it through
``dask.array.apply_gufunc`` instead, which every Dask has. Each block is
solved by the ufunc itself, so a cluster's result is the local one, bit for
bit. The workers need kvadratna installed, as they need NumPy.
"""

import dask.array as da
import numpy as np

from ._solver import solve as _solve

__all__ = ["solve"]


def solve(a, b, c):
    """Real roots of a*x**2 + b*x + c = 0 for Dask arrays, lazily.

    ``kvadratna.solve`` on each block: the inputs broadcast together and
    their chunks are aligned as for any element-wise Dask operation.

    Parameters
    ----------
    a, b, c : dask.array.Array or array_like
        The coefficients, real, cast to float64 as ``kvadratna.solve``
        casts them.

    Returns
    -------
    count, x1, x2 : dask.array.Array
        Of dtypes numpy.intc, float64 and float64, as ``kvadratna.solve``
        returns them; nothing is computed until asked.

    Examples
    --------
    >>> import dask.array as da
    >>> import kvadratna.dask
    >>> a = da.from_array([1.0, 1.0, 1.0], chunks=2)
    >>> count, x1, x2 = kvadratna.dask.solve(a, -3.0, [2.0, 2.25, 3.0])
    >>> count.dtype, count.chunks
    (dtype('int32'), ((2, 1),))
    >>> da.compute(count, x1, x2)
    (array([2, 1, 0], dtype=int32), array([2. , 1.5, nan]), array([ 1., nan, nan]))
    """
    return da.apply_gufunc(
        _solve,
        "(),(),()->(),(),()",
        a,
        b,
        c,
        output_dtypes=(np.intc, np.float64, np.float64),
        # The signature has no core dimension; this lets blockwise align the
        # chunks of the loop dimensions, as any element-wise operation does.
        allow_rechunk=True,
    )
