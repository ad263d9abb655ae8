from types import ModuleType
from typing import Any, Literal, overload

import numpy as np
from numpy.typing import ArrayLike, NDArray

__version__: str
__all__ = ["solve", "dask", "__version__"]

_Real = bool | int | float | np.bool_ | np.integer[Any] | np.floating[Any]
_Mask = None | bool | ArrayLike
_Out = None | NDArray[Any]
_Casting = Literal["no", "equiv", "safe", "same_kind", "unsafe"]
_Order = Literal["K", "A", "C", "F"]

# A ufunc of three inputs and three outputs, as numpy's own stubs type those
# of one or two: reduce, accumulate, reduceat, outer and at need one output
# and two inputs, and are None here.
class _Solve(np.ufunc):  # type: ignore[misc]
    @property
    def __name__(self) -> Literal["solve"]: ...
    @property
    def ntypes(self) -> Literal[1]: ...
    @property
    def identity(self) -> None: ...
    @property
    def nin(self) -> Literal[3]: ...
    @property
    def nout(self) -> Literal[3]: ...
    @property
    def nargs(self) -> Literal[6]: ...
    @property
    def signature(self) -> None: ...
    @property
    def at(self) -> None: ...
    @property
    def reduce(self) -> None: ...
    @property
    def accumulate(self) -> None: ...
    @property
    def reduceat(self) -> None: ...
    @property
    def outer(self) -> None: ...
    @overload
    def __call__(  # type: ignore[misc]  # scalars are array-like too, as in numpy's stubs
        self,
        a: _Real,
        b: _Real,
        c: _Real,
        out1: None = ...,
        out2: None = ...,
        out3: None = ...,
        /,
        *,
        where: _Mask = ...,
        casting: _Casting = ...,
        order: _Order = ...,
        dtype: None = ...,
        subok: bool = ...,
        signature: Any = ...,
        extobj: list[Any] = ...,
    ) -> tuple[np.intc, np.float64, np.float64]: ...
    @overload
    def __call__(
        self,
        a: ArrayLike,
        b: ArrayLike,
        c: ArrayLike,
        out1: _Out = ...,
        out2: _Out = ...,
        out3: _Out = ...,
        /,
        *,
        out: tuple[_Out, _Out, _Out] = ...,
        where: _Mask = ...,
        casting: _Casting = ...,
        order: _Order = ...,
        dtype: None = ...,
        subok: bool = ...,
        signature: Any = ...,
        extobj: list[Any] = ...,
    ) -> tuple[NDArray[np.intc], NDArray[np.float64], NDArray[np.float64]]: ...

solve: _Solve

dask: ModuleType
