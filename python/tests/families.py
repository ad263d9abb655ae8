"""Equations in bulk, as NumPy arrays: a few of the families that
tests/support/equations.h draws for the exactness tests, and the benchmark's
two, from a seeded generator. Each returns (a, b, c), float64 arrays of n.
"""

import numpy as np


def _units_off(x, k):
    """x moved by k units in the last place, away from zero for k > 0."""
    return (x.view(np.int64) + k).view(np.float64)


def random_fields(rng, n, lo, hi):
    """Random sign and significand bits, the exponent field uniform in
    [lo, hi]: 0 for the subnormals and zero, 2046 for the top binade."""
    bits = rng.integers(0, 2**64, n, dtype=np.uint64, endpoint=False) & np.uint64(0x800FFFFFFFFFFFFF)
    fields = rng.integers(lo, hi + 1, n).astype(np.uint64) << np.uint64(52)
    return (bits | fields).view(np.float64)


def uniform(rng, n):
    """Uniform in (-10, 10)."""
    return rng.uniform(-10, 10, n)


def ordinary(rng, n):
    """Each coefficient uniform in (-10, 10)."""
    return tuple(uniform(rng, n) for _ in range(3))


def near_double_root(rng, n):
    """a (x - r)^2, c moved by up to four units: D within a few units of 0."""
    a, r = uniform(rng, n), uniform(rng, n)
    return a, -2.0 * a * r, _units_off(a * r * r, rng.integers(-4, 5, n))


def dyadic_roots(rng, n):
    """a (x - p)(x - q) with small dyadic p, q and a: every root exact."""
    p = rng.integers(-1000, 1001, n) / np.ldexp(1.0, rng.integers(0, 8, n))
    q = rng.integers(-1000, 1001, n) / np.ldexp(1.0, rng.integers(0, 8, n))
    a = rng.integers(-9, 9, n) + np.where(rng.integers(0, 2, n) == 1, 0.5, 0.0)
    a = np.where(a == 0.0, 1.0, a)
    return a, -a * (p + q), a * p * q


def wide(rng, n):
    """Magnitudes from 2^-350 to 2^350."""
    return tuple(np.ldexp(uniform(rng, n), rng.integers(-350, 351, n)) for _ in range(3))


def whole_range(rng, n):
    """Every exponent field alike, subnormals included."""
    return tuple(random_fields(rng, n, 0, 2046) for _ in range(3))


def lomont(rng, n):
    """The normal exponents, as Lomont's range carried to binary64."""
    return tuple(random_fields(rng, n, 1, 2045) for _ in range(3))


FAMILIES = {f.__name__: f for f in (ordinary, near_double_root, dyadic_roots, wide, whole_range, lomont)}

# Every triple of these: zeros of both signs, subnormals, the ends of the
# range, infinities and NaN, each degenerate case and the non-finite ones.
SPECIAL = np.array([0.0, -0.0, 1.0, -1.0, 2.0, -3.0, 0.5, 5e-324, -5e-324, 2.2250738585072014e-308,
                    1.7976931348623157e308, -1.7976931348623157e308, np.inf, -np.inf, np.nan])


def special_triples():
    a, b, c = np.meshgrid(SPECIAL, SPECIAL, SPECIAL, indexing="ij")
    return a.ravel(), b.ravel(), c.ravel()
