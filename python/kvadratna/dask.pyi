from dask.array import Array
from numpy.typing import ArrayLike

__all__: list[str]

def solve(a: Array | ArrayLike, b: Array | ArrayLike, c: Array | ArrayLike) -> tuple[Array, Array, Array]: ...
