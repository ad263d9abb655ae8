"""Floating-point flags: none of overflow, invalid or divide-by-zero where
the coefficients and the roots are finite, on every family and on both of
the loop's cases, the NaN fill of the slots a count does not cover among
them; and a flag the answer does justify still reaches NumPy."""

import numpy as np
import pytest

import families
import kvadratna
from test_families import FAMILY_COUNT, family_equations

STRICT = dict(over="raise", invalid="raise", divide="raise")


def finite_with_finite_roots(a, b, c):
    with np.errstate(all="ignore"):
        _, x1, x2 = kvadratna.solve(a, b, c)
    keep = np.isfinite(a) & np.isfinite(b) & np.isfinite(c) & ~np.isinf(x1) & ~np.isinf(x2)
    return a[keep], b[keep], c[keep]


def expect_no_flag(a, b, c):
    # With equations of no root, of one, and of a double root among them,
    # whatever the family: slots to fill.
    a, b, c = (np.concatenate([v, w]) for v, w in zip(finite_with_finite_roots(a, b, c),
                                                     ([1.0, 0.0, 1.0], [0.0, 1.0, 2.0], [1.0, 1.0, 1.0])))
    with np.errstate(**STRICT):
        kvadratna.solve(a, b, c)
        kvadratna.solve(a[::-1], b[::-1], c[::-1])
        kvadratna.solve(a, b, c, out=(None, np.empty(a.size), None), where=np.arange(a.size) % 3 != 0)


@pytest.mark.parametrize("name", sorted(families.FAMILIES))
def test_ported_families_leave_no_flag(name):
    expect_no_flag(*families.FAMILIES[name](np.random.default_rng(23), 100_000))


def test_special_values_leave_no_flag():
    expect_no_flag(*families.special_triples())


@pytest.mark.parametrize("family", range(FAMILY_COUNT))
def test_every_family_leaves_no_flag(family):
    (a, b, c), _ = family_equations(family, 20000, family * 7 + 1)
    expect_no_flag(a, b, c)


def test_a_flag_the_answer_justifies_is_raised():
    # -1e600, beyond the range: the root is -inf, and the division overflowed.
    with np.errstate(**STRICT), pytest.raises(FloatingPointError, match="overflow"):
        kvadratna.solve(1e-300, 1e300, 1.0)
