// The ufunc's docstring. NumPy writes the signature line above it, naming
// the inputs x1, x2 and x3.
constexpr const char* solve_doc = R"doc(Real roots of a*x**2 + b*x + c = 0, element-wise, each the double nearest
the exact root.

The equation is the one whose coefficients are exactly the given doubles:
nothing is rounded on the way to the count and the roots, so ``count`` is
the sign of the exact b**2 - 4*a*c, and each root is the double nearest
the exact root, ties to even, as kvadratna's C function
``solve_quadratic_exact`` gives it, bit for bit.

Parameters
----------
a, b, c : array_like
    The coefficients (``x1``, ``x2`` and ``x3`` in the signature: they
    are positional only). They broadcast together, and real dtypes that
    cast safely to float64 are cast to it (booleans, integers of up to 64
    bits, float16, float32); complex, object and string inputs raise
    TypeError, as do those that do not cast safely (long double).
out : tuple of ndarray and None, optional
    Locations for ``count``, ``x1`` and ``x2``. If provided, each must
    have a shape that the inputs broadcast to; None, or an entry of None,
    makes a fresh array. A tuple (possible only as a keyword argument) must
    have length 3.
where : array_like, optional
    This condition is broadcast over the input. At locations where the
    condition is True, the `out` arrays will be set to the ufunc result.
    Elsewhere, the `out` arrays will retain their original value.
    Note that if an uninitialized `out` array is created via the default
    ``out=None``, locations within it where the condition is False will
    remain uninitialized.
**kwargs
    For other keyword-only arguments, see the
    :ref:`ufunc docs <ufuncs.kwargs>`.

Returns
-------
count : ndarray or scalar, numpy.intc
    The number of real roots, 0, 1 or 2.
x1 : ndarray or scalar, float64
    For two roots, (-b + sqrt(D)) / (2*a), with D = b**2 - 4*a*c; for one,
    the one. NaN where ``count`` is 0.
x2 : ndarray or scalar, float64
    For two roots, (-b - sqrt(D)) / (2*a), so that x1 >= x2 when a > 0
    and x1 <= x2 when a < 0. NaN where ``count`` is below 2.
    These are scalars if all of a, b and c are scalars.

Notes
-----
For finite coefficients, by the exact D = b**2 - 4*a*c:

====================  ====  ===================================
a == 0, b == 0        0     whatever c (0 = 0 included)
a == 0, b != 0        1     x1 = -c / b
D < 0                 0
D == 0                1     x1 = -b / (2*a)
D > 0                 2     x1, x2 as above
====================  ====  ===================================

A root beyond the double range is +-inf, and one below it a subnormal
number or zero. Two roots closer than the doubles are apart come out
equal, with the count 2. A root that is exactly zero is +0.0; a nonzero
root that rounds to zero keeps its sign.

An infinite or NaN coefficient has no exact equation: the count and roots
are then those of the library's ``solve_quadratic``, in plain IEEE 754
arithmetic, and may be infinite or NaN. The contract of both functions,
to the bit, is the comment above each in ``kvadratna/quadratic.h``.

Floating-point flags are those the answer justifies: overflow where a
root of finite coefficients is infinite, underflow where one is subnormal
or zero, and none at all for finite coefficients whose roots are normal
or zero. NumPy reports them as it does for its own ufuncs
(``numpy.errstate``).

Dask arrays take ``kvadratna.dask.solve``, which runs this ufunc on each
block.

Examples
--------
>>> import numpy as np
>>> import kvadratna
>>> kvadratna.solve(1, -3, 2)
(2, 2.0, 1.0)

The doubles nearest 0.6 and 0.09 make D slightly negative, though the
textbook's rounded b*b - 4*a*c is 0:

>>> kvadratna.solve(1.0, 0.6, 0.09)
(0, nan, nan)

No root is lost to cancellation, where the textbook's smaller root
(-b - sqrt(D)) / (2*a) of 1, -1e9, 1 is 0:

>>> kvadratna.solve(1.0, -1e9, 1.0)
(2, 1000000000.0, 1e-09)

Arrays broadcast, and slots the count does not cover are NaN:

>>> count, x1, x2 = kvadratna.solve([1, 1, 1, 0], [-3, 2, 0, 2], 1)
>>> count
array([2, 1, 0, 1], dtype=int32)
>>> x1
array([ 2.61803399, -1.        ,         nan, -0.5       ])
>>> x2
array([0.38196601,        nan,        nan,        nan])

With ``where=``, the masked slots keep what ``out`` held:

>>> x1 = np.zeros(3)
>>> _ = kvadratna.solve(1, -3, 2, out=(None, x1, None), where=[True, False, True])
>>> x1
array([2., 0., 2.])
)doc";
