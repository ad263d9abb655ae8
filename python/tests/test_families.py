"""The ufunc against the C function, element by element and bit for bit:
on every family the exactness tests draw, from CMake's build of the
library (family_equations), and on a few of them ported to NumPy, every
triple of special values and any bits at all, from the extension's own."""

import os
import subprocess

import numpy as np
import pytest

import families
import kvadratna
from conftest import assert_same_bits, need

hypothesis = need("hypothesis")
st = hypothesis.strategies

FAMILY_COUNT = 20  # hard_equation's families, 0 to 19, as tests/batch_test.cpp draws them


def family_equations(family, n, seed):
    """(a, b, c) and the library's (count, x1, x2) from family_equations."""
    program = os.environ.get("KVADRATNA_FAMILY_EQUATIONS")
    if not program:
        if "families" in os.environ.get("KVADRATNA_PYTHON_HAS", "").split(","):
            pytest.fail("KVADRATNA_FAMILY_EQUATIONS is not set")
        pytest.skip("KVADRATNA_FAMILY_EQUATIONS names no family_equations program (CTest sets it)")
    out = subprocess.run([program, str(family), str(n), str(seed)], capture_output=True, check=True).stdout
    doubles = np.frombuffer(out, np.float64, 5 * n)
    count = np.frombuffer(out, np.intc, n, offset=doubles.nbytes)
    a, b, c, x1, x2 = doubles.reshape(5, n)
    return (a, b, c), (count, x1, x2)


@pytest.mark.parametrize("family", range(FAMILY_COUNT))
def test_every_family_as_the_library(family):
    abc, want = family_equations(family, 20000, family * 31 + 5)
    # The loop's contiguous case, and its other: reversed, and the columns of
    # one array, 24 bytes apart.
    backwards = [v[::-1] for v in abc]
    columns = np.stack(abc, axis=1)
    with np.errstate(all="ignore"):
        assert_same_bits(kvadratna.solve(*abc), want, abc)
        assert_same_bits(kvadratna.solve(*backwards), [w[::-1] for w in want], backwards)
        assert_same_bits(kvadratna.solve(columns[:, 0], columns[:, 1], columns[:, 2]), want, abc)


@pytest.mark.parametrize("name", sorted(families.FAMILIES))
def test_ported_families_as_the_scalar_function(name, clib):
    abc = families.FAMILIES[name](np.random.default_rng(7), 5000)
    with np.errstate(all="ignore"):
        assert_same_bits(kvadratna.solve(*abc), clib.solve(*abc), abc)


def test_special_values_as_the_scalar_function(clib):
    abc = families.special_triples()
    with np.errstate(all="ignore"):
        assert_same_bits(kvadratna.solve(*abc), clib.solve(*abc), abc)


def _double(bits):
    return np.array([bits], np.uint64).view(np.float64)[0]


# Any 64 bits: signalling NaNs and payloads, subnormals, both zeros.
_any_double = st.integers(0, 2**64 - 1).map(_double)


@hypothesis.settings(max_examples=300, deadline=None, database=None)
@hypothesis.given(st.lists(st.tuples(_any_double, _any_double, _any_double), min_size=1, max_size=40))
def test_any_bits_as_the_scalar_function(clib, triples):
    abc = tuple(np.array(v, np.float64) for v in zip(*triples))
    with np.errstate(all="ignore"):
        assert_same_bits(kvadratna.solve(*abc), clib.solve(*abc), abc)
