"""The ufunc against the exact equation of its doubles, in Python's
fractions: the count by the sign of the exact b*b - 4*a*c, and each root
inside the interval of reals that round to it, ties to even. A root is never
computed: an end m of the interval lies below the root x = (-b + s*sqrt(D))
/ (2a) exactly where t = 2a*m + b lies below s*sqrt(D) (for a > 0), which
the signs of t and of t*t - D decide."""

import math
from fractions import Fraction

import numpy as np
import pytest

import families
import kvadratna
from conftest import need

hypothesis = need("hypothesis")
st = hypothesis.strategies

OVERFLOW = Fraction(2**1024 - 2**970)  # the least real that rounds to inf


def _sign(x):
    return (x > 0) - (x < 0)


def _above(m, a, b, d, s):
    """The sign of m - (-b + s*sqrt(d)) / (2a), exactly; s is 1 or -1."""
    t = 2 * a * m + b
    if s > 0:
        v = -1 if t < 0 else _sign(t * t - d)
    else:
        v = 1 if t > 0 else _sign(d - t * t)
    return v * _sign(a)


def _rounding_interval(r):
    """(lo, hi, closed) of the reals that round to the double r, ties to
    even; None for an end at infinity."""
    if math.isinf(r):
        return (OVERFLOW, None, True) if r > 0 else (None, -OVERFLOW, True)
    below, above = math.nextafter(r, -math.inf), math.nextafter(r, math.inf)
    lo = -OVERFLOW if math.isinf(below) else (Fraction(below) + Fraction(r)) / 2
    hi = OVERFLOW if math.isinf(above) else (Fraction(above) + Fraction(r)) / 2
    even = np.array([r]).view(np.uint64)[0] % 2 == 0
    return lo, hi, even


def rounds_to(r, side):
    """Whether the root rounds to r, for side(m) = the sign of m - root;
    a zero r by the sign of the root, +0.0 for a root that is zero."""
    if math.isnan(r):
        return False
    lo, hi, closed = _rounding_interval(r)
    if lo is not None and (side(lo) > 0 or (not closed and side(lo) == 0)):
        return False
    if hi is not None and (side(hi) < 0 or (not closed and side(hi) == 0)):
        return False
    if r == 0:
        return math.copysign(1, r) == (1 if side(Fraction(0)) <= 0 else -1)
    return True


def check(a, b, c, count, x1, x2):
    """A message for the first way (count, x1, x2) is not the exact answer."""
    A, B, C = Fraction(a), Fraction(b), Fraction(c)
    if A == 0:
        if B == 0:
            want = 0
        else:
            want = 1
            root = -C / B
            if not rounds_to(x1, lambda m: _sign(m - root)):
                return "x1 is not -c/b rounded"
    else:
        D = B * B - 4 * A * C
        want = 0 if D < 0 else 1 if D == 0 else 2
        if want >= 1 and not rounds_to(x1, lambda m: _above(m, A, B, D, 1)):
            return "x1 is not the root taken with +sqrt(D), rounded"
        if want == 2 and not rounds_to(x2, lambda m: _above(m, A, B, D, -1)):
            return "x2 is not the root taken with -sqrt(D), rounded"
    if count != want:
        return "count %d, not %d" % (count, want)
    if want < 2 and not (math.isnan(x2) and (want == 1 or math.isnan(x1))):
        return "a slot beyond the count is not NaN"
    return None


def expect_exact(a, b, c):
    count, x1, x2 = kvadratna.solve(a, b, c)
    for i in range(np.size(a)):
        why = check(float(a[i]), float(b[i]), float(c[i]), int(count[i]), float(x1[i]), float(x2[i]))
        assert why is None, "%s %s %s: %s (got %d %s %s)" % (
            float(a[i]).hex(), float(b[i]).hex(), float(c[i]).hex(), why,
            count[i], float(x1[i]).hex(), float(x2[i]).hex())


@pytest.mark.parametrize("name", ["near_double_root", "dyadic_roots", "wide", "whole_range", "lomont"])
def test_families_exactly(name):
    with np.errstate(all="ignore"):
        expect_exact(*families.FAMILIES[name](np.random.default_rng(11), 400))


# Hand-picked: the textbook's failures, and each end of the range.
EDGES = [
    (1.0, 0.6, 0.09),             # the rounded D is 0; the exact one is negative
    (1.0, -1e9, 1.0),             # the textbook's smaller root cancels to 0
    (1.0, -2.0, 1.0),             # a double root
    (1e-300, 1e300, 1.0),         # a root beyond the range: -inf
    (1e300, 1e-300, -1e-300),     # roots far below 1, well inside the range
    (2.0**1023, 2.0**-1074, -(2.0**-1074)),  # roots among the subnormals
    (1.0, 0.0, -(2.0**-1074)),    # roots that round to zero, of either sign
    (1.0, 0.0, 0.0),              # a root exactly zero: +0.0
    (0.0, 2.0, 0.0),
    (0.0, 0.0, 1.0),
    (0.0, 3.0, -1.0),
]


def test_edges_exactly():
    with np.errstate(all="ignore"):
        expect_exact(*(np.array(v) for v in zip(*EDGES)))


_finite = st.floats(allow_nan=False, allow_infinity=False, allow_subnormal=True)


@hypothesis.settings(max_examples=300, deadline=None, database=None)
@hypothesis.given(st.tuples(_finite, _finite, _finite))
def test_any_finite_equation_exactly(abc):
    with np.errstate(all="ignore"):
        expect_exact(*(np.array([v]) for v in abc))
