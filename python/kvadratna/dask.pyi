from dask.array.core import Array
from numpy.typing import ArrayLike

__all__ = ["solve"]

def solve(a: Array | ArrayLike, b: Array | ArrayLike, c: Array | ArrayLike) -> tuple[Array, Array, Array]: ...
