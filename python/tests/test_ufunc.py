"""kvadratna.solve keeps every ufunc convention: it is a numpy.ufunc of
three inputs and three outputs; it broadcasts, takes out= and where=, any
strides, scalars, and real dtypes cast safely to float64; the slots a count
does not cover are NaN; and bad input gets NumPy's own errors."""

import pickle

import numpy as np
import pytest

import families
import kvadratna
from conftest import assert_same_bits

RNG = np.random.default_rng(3)
# Ordinary equations, with each count among them and a few of every kind.
A, B, C = (np.concatenate(v) for v in zip(families.ordinary(RNG, 997), families.special_triples()))


def reference(a, b, c):
    """The answer of the plain call on fresh contiguous float64 arrays."""
    a, b, c = (np.ascontiguousarray(v, np.float64) for v in np.broadcast_arrays(a, b, c))
    with np.errstate(all="ignore"):
        return kvadratna.solve(a, b, c)


def test_is_a_ufunc_of_three_and_three():
    f = kvadratna.solve
    assert isinstance(f, np.ufunc)
    assert (f.__name__, f.nin, f.nout, f.types, f.identity, f.signature) == (
        "solve", 3, 3, ["ddd->idd"], None, None)
    assert pickle.loads(pickle.dumps(f)) is f


def test_the_plain_call_is_the_batch(clib):
    """The batch leaves the slots its count does not cover as they were;
    the ufunc puts NaN there first, and is otherwise the batch itself."""
    count, x1, x2 = np.empty(A.size, np.intc), np.full(A.size, np.nan), np.full(A.size, np.nan)
    clib.batch(A.size, A.ctypes.data, B.ctypes.data, C.ctypes.data, count.ctypes.data, x1.ctypes.data,
               x2.ctypes.data)
    with np.errstate(all="ignore"):
        assert_same_bits(kvadratna.solve(A, B, C), (count, x1, x2), (A, B, C))


def test_uncovered_slots_are_nan_even_in_out():
    out = (np.full(A.size, 7, np.intc), np.full(A.size, 7.0), np.full(A.size, 7.0))
    with np.errstate(all="ignore"):
        count, x1, x2 = kvadratna.solve(A, B, C, out=out)
    assert set(np.unique(count)) == {0, 1, 2}
    assert np.isnan(x1[count == 0]).all() and np.isnan(x2[count < 2]).all()
    assert not np.isnan(x1[(count > 0) & np.isfinite(A) & np.isfinite(B) & np.isfinite(C)]).any()


def test_scalars_in_scalars_out():
    for args in [(1, -3, 2), (1.0, -3.0, 2.0), (np.float32(1), np.int8(-3), np.uint16(2)),
                 tuple(np.array(v) for v in (1, -3, 2))]:
        count, x1, x2 = kvadratna.solve(*args)
        assert type(count) is np.intc and type(x1) is np.float64 and type(x2) is np.float64
        assert (count, x1, x2) == (2, 2.0, 1.0)


def test_broadcasting():
    a, b, c = A[:12].reshape(3, 1, 4), B[:5].reshape(5, 1), C[20]
    got = kvadratna.solve(a, b, c)
    assert got[0].shape == (3, 5, 4)
    assert_same_bits(got, reference(a, b, c), np.broadcast_arrays(a, b, c))


# Every layout the loop can be handed: its contiguous case, and its buffered
# one, at lengths about the chunk of 256 equations it works in.
LAYOUTS = {
    "contiguous": lambda v: v,
    "reversed": lambda v: v[::-1],
    "every third": lambda v: np.repeat(v, 3)[::3],
    "columns of one array": lambda v: np.stack([v, v], axis=1)[:, 1],
    "Fortran order": lambda v: np.asfortranarray(v[: v.size // 4 * 4].reshape(4, -1)),
    "a broadcast scalar": lambda v: np.broadcast_to(v[:1], v.shape),
}


# One layout for all three arrays, and three layouts, one each.
MIXED = ("reversed", "every third", "a broadcast scalar")
ONE_EACH = [(name,) * 3 for name in sorted(LAYOUTS)] + [MIXED, MIXED[::-1]]


@pytest.mark.parametrize("layouts", ONE_EACH, ids="/".join)
@pytest.mark.parametrize("n", [0, 1, 255, 256, 257, 1000, A.size])
def test_any_strides(layouts, n):
    a, b, c = (LAYOUTS[layout](v[:n]) for layout, v in zip(layouts, (A, B, C)))
    with np.errstate(all="ignore"):
        got = kvadratna.solve(a, b, c)
    assert_same_bits(got, reference(a, b, c), (a, b, c))


@pytest.mark.parametrize("layouts", [(name,) * 3 for name in ("contiguous", "reversed", "every third")]
                         + [("contiguous", "reversed", "every third"), ("every third", "contiguous", "reversed")],
                         ids="/".join)
def test_out_of_any_strides(layouts):
    outs = [LAYOUTS[layout](np.zeros(A.size, t)) for layout, t in zip(layouts, (np.intc, np.float64, np.float64))]
    with np.errstate(all="ignore"):
        got = kvadratna.solve(A, B, C, out=tuple(outs))
    assert all(g is o for g, o in zip(got, outs))
    assert_same_bits(got, reference(A, B, C), (A, B, C))


def test_out_positional_keyword_and_partial():
    want = reference(A, B, C)
    count, x1, x2 = np.empty(A.size, np.intc), np.empty(A.size), np.empty(A.size)
    with np.errstate(all="ignore"):
        got = kvadratna.solve(A, B, C, count, x1, x2)
        assert got[0] is count and got[1] is x1 and got[2] is x2
        assert_same_bits(got, want, (A, B, C))
        got = kvadratna.solve(A, B, C, out=(None, x1, None))
    assert got[1] is x1 and got[0] is not count
    assert_same_bits(got, want, (A, B, C))


# Outputs on the inputs' own memory: NumPy hands an output that is an input,
# element for element, to the loop as it is; one that meets it otherwise,
# NumPy copies first. The answer is that of separate arrays either way.
OVERLAPS = {
    "x1 on a": lambda a, b, c: (None, a, None),
    "x1 on a, x2 on b": lambda a, b, c: (None, a, b),
    "x1 on c, x2 on a": lambda a, b, c: (None, c, a),
    "x2 on c reversed": lambda a, b, c: (None, None, c[::-1]),
    "count on a's bytes": lambda a, b, c: (a.view(np.intc)[:a.size] if a.flags.c_contiguous else None, None, None),
}


@pytest.mark.parametrize("overlap", sorted(OVERLAPS))
@pytest.mark.parametrize("layout", ["contiguous", "reversed"])
def test_out_on_an_input(overlap, layout):
    abc = [LAYOUTS[layout](v.copy()) for v in (A, B, C)]
    given = [v.copy() for v in abc]
    want = reference(*given)
    with np.errstate(all="ignore"):
        got = kvadratna.solve(*abc, out=OVERLAPS[overlap](*abc))
    assert_same_bits(got, want, given)


def test_out_shifted_against_an_input():
    buffer = np.concatenate([A, [0.0]])
    a = buffer[:-1]
    want = reference(a, B, C)
    with np.errstate(all="ignore"):
        got = kvadratna.solve(a, B, C, out=(None, buffer[1:], None))
    assert_same_bits(got, want, (A, B, C))


@pytest.mark.parametrize("layout", ["contiguous", "every third"])
def test_where_leaves_masked_slots(layout):
    mask = RNG.random(A.size) < 0.5
    outs = [LAYOUTS[layout](np.full(A.size, 7, t)) for t in (np.intc, np.float64, np.float64)]
    with np.errstate(all="ignore"):
        got = kvadratna.solve(A, B, C, out=tuple(outs), where=LAYOUTS[layout](mask))
    want = reference(A, B, C)
    assert all((g[~mask] == 7).all() for g in got)
    assert_same_bits([g[mask] for g in got], [w[mask] for w in want], (A[mask], B[mask], C[mask]))


def test_where_broadcasts():
    outs = [np.full((2, A.size), 7, t) for t in (np.intc, np.float64, np.float64)]
    with np.errstate(all="ignore"):
        got = kvadratna.solve(A, B, C, out=tuple(outs), where=np.array([[True], [False]]))
    assert_same_bits([g[0] for g in got], reference(A, B, C), (A, B, C))
    assert all((g[1] == 7).all() for g in got)


# Real dtypes that cast safely to float64: the answer of their float64 values.
SAFE = [np.bool_, np.int8, np.uint8, np.int16, np.uint16, np.int32, np.uint32, np.int64, np.uint64,
        np.float16, np.float32, np.float64]


@pytest.mark.parametrize("dtype", SAFE, ids=lambda t: np.dtype(t).name)
def test_real_dtypes_cast_to_float64(dtype):
    a, b, c = np.array([1, 0, 2, 1, 3], dtype), np.array([0, 1, 3, 0, 1], dtype), np.array([0, 1, 1, 1, 0], dtype)
    assert_same_bits(kvadratna.solve(a, b, c), reference(a, b, c), (a, b, c))
    x = np.array([1.5, -2.25, 0.125, 6.0, 1e4], dtype if np.issubdtype(dtype, np.floating) else np.float64)
    assert_same_bits(kvadratna.solve(x, -x, x[::-1]), reference(x, -x, x[::-1]), (x, -x, x[::-1]))


def test_python_numbers_and_lists():
    as_floats = ([1.0, 1.0, 1.0], [-3.0, -2.0, 0.0], [2.0] * 3)
    assert_same_bits(kvadratna.solve([1, 1.0, True], (-3, -2, 0), 2), reference(*as_floats), as_floats)


def test_outputs_cast_where_the_rule_allows():
    count, x1 = np.empty(A.size, np.int64), np.empty(A.size, np.float32)
    with np.errstate(all="ignore"):
        kvadratna.solve(A, B, C, out=(count, x1, None))
    want = reference(A, B, C)
    assert (count == want[0]).all()
    with np.errstate(all="ignore"):
        assert np.array_equal(x1, want[1].astype(np.float32), equal_nan=True)


def test_empty_shapes():
    for shape in [(0,), (3, 0), (0, 4)]:
        got = kvadratna.solve(np.ones(shape), np.ones(shape), np.ones(shape))
        assert [g.shape for g in got] == [shape] * 3
        assert [g.dtype for g in got] == [np.intc, np.float64, np.float64]


# NumPy's own errors, for every kind of bad input; never a crash.
BAD = [
    ("complex scalar", lambda: kvadratna.solve(1j, 1, 1), TypeError),
    ("complex array", lambda: kvadratna.solve(np.ones(3, complex), 1, 1), TypeError),
    ("complex c", lambda: kvadratna.solve(1, 1, np.complex64(1)), TypeError),
    ("object array", lambda: kvadratna.solve(np.array([1.0, 2.0], object), 1, 1), TypeError),
    ("object", lambda: kvadratna.solve(object(), 1, 1), TypeError),
    ("a string", lambda: kvadratna.solve("1", 1, 1), TypeError),
    ("string array", lambda: kvadratna.solve(np.array(["1", "2"]), 1, 1), TypeError),
    ("bytes", lambda: kvadratna.solve(b"1", 1, 1), TypeError),
    ("datetime", lambda: kvadratna.solve(np.datetime64("2026-01-01"), 1, 1), TypeError),
    ("long double, not safe", lambda: kvadratna.solve(np.longdouble(1), 1, 1), TypeError),
    ("an int too wide", lambda: kvadratna.solve(2**70, 1, 1), TypeError),
    ("shapes that do not broadcast", lambda: kvadratna.solve(np.ones(3), np.ones(2), 1), ValueError),
    ("out of the wrong shape", lambda: kvadratna.solve(np.ones(3), 1, 1, out=(None, np.empty(2), None)), ValueError),
    ("out of two", lambda: kvadratna.solve(1, 1, 1, out=(None, None)), ValueError),
    ("out not an array", lambda: kvadratna.solve(1, 1, 1, out=(None, [0.0], None)), TypeError),
    ("out of int for x1", lambda: kvadratna.solve(np.ones(2), 1, 1, out=(None, np.empty(2, int), None)), TypeError),
    ("out read-only", lambda: kvadratna.solve(np.ones(2), 1, 1, out=(None, _read_only(2), None)), ValueError),
    ("where of the wrong shape", lambda: kvadratna.solve(np.ones(3), 1, 1, where=[True, False]), ValueError),
    ("two inputs", lambda: kvadratna.solve(1, 1), TypeError),
    ("seven arguments", lambda: kvadratna.solve(1, 1, 1, None, None, None, None), TypeError),
    ("a dtype it has no loop for", lambda: kvadratna.solve(1, 1, 1, dtype=np.float32), TypeError),
    ("reduce", lambda: kvadratna.solve.reduce(np.ones(3)), ValueError),
]


def _read_only(n):
    x = np.ones(n)
    x.flags.writeable = False
    return x


@pytest.mark.parametrize("case", BAD, ids=[b[0] for b in BAD])
def test_bad_input_gets_numpys_error(case):
    _, call, error = case
    with pytest.raises(error):
        call()
