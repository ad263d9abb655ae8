"""What the package's tests share: the library's C functions through ctypes,
bit-for-bit comparison that names the equation, and the optional modules.

The C functions are those compiled into the extension: the same sources,
called one equation at a time, with no ufunc between. CMake's own build of
the library answers test_families.py, through family_equations.
"""

import ctypes
import importlib
import os

import numpy as np
import pytest

import kvadratna


def need(module):
    """The module, or a skip where it is not installed. A module that the
    CMake configure found (KVADRATNA_PYTHON_HAS) must import: a skip there
    would hide a broken install."""
    try:
        return importlib.import_module(module)
    except ImportError as e:
        if module in os.environ.get("KVADRATNA_PYTHON_HAS", "").split(","):
            pytest.fail("%s was found as CMake configured, and does not import now: %s" % (module, e))
        pytest.skip("%s is not installed" % module, allow_module_level=True)


class CLibrary:
    """solve_quadratic_exact, solve_quadratic and the batch, from the
    extension itself."""

    def __init__(self):
        lib = ctypes.CDLL(kvadratna._solver.__file__)
        d, pd, p = ctypes.c_double, ctypes.POINTER(ctypes.c_double), ctypes.c_void_p
        for name in ("solve_quadratic_exact", "solve_quadratic"):
            f = getattr(lib, name)
            f.argtypes, f.restype = [d, d, d, pd, pd], ctypes.c_int
        self.batch = lib.solve_quadratic_exact_batch
        self.batch.argtypes, self.batch.restype = [ctypes.c_size_t, p, p, p, p, p, p], None
        self.lib = lib

    def solve(self, a, b, c, name="solve_quadratic_exact"):
        """The C function on each element: (count, x1, x2) as the ufunc
        returns them, NaN where the count does not reach."""
        f = getattr(self.lib, name)
        a, b, c = (np.asarray(v, dtype=np.float64).ravel() for v in np.broadcast_arrays(a, b, c))
        count = np.empty(a.size, np.intc)
        x1, x2 = np.full(a.size, np.nan), np.full(a.size, np.nan)
        y1, y2 = ctypes.c_double(), ctypes.c_double()
        for i in range(a.size):
            y1.value = y2.value = np.nan
            count[i] = f(a[i], b[i], c[i], ctypes.byref(y1), ctypes.byref(y2))
            x1[i], x2[i] = y1.value, y2.value
        return count, x1, x2


@pytest.fixture(scope="session")
def clib():
    return CLibrary()


def same_bits(got, want):
    """Whether two (count, x1, x2) agree in every bit, NaN and -0.0 included."""
    return (np.array_equal(got[0], want[0]) and got[0].dtype == want[0].dtype
            and all(np.array_equal(np.asarray(g, np.float64).view(np.uint64),
                                   np.asarray(w, np.float64).view(np.uint64))
                    for g, w in zip(got[1:], want[1:])))


def assert_same_bits(got, want, abc):
    """got and want as same_bits, or a message naming the first equation
    that differs, exactly."""
    got = [np.asarray(g).ravel() for g in got]
    want = [np.asarray(w).ravel() for w in want]
    assert [g.shape for g in got] == [w.shape for w in want]
    assert got[0].dtype == np.intc and got[1].dtype == got[2].dtype == np.float64
    diff = got[0] != want[0]
    for g, w in zip(got[1:], want[1:]):
        diff |= g.view(np.uint64) != w.view(np.uint64)
    if diff.any():
        i = int(np.argmax(diff))
        a, b, c = (float(np.broadcast_to(v, got[0].shape).ravel()[i]) for v in abc)
        pytest.fail("%d of %d differ; the first, %s %s %s: got %d %s %s, want %d %s %s" % (
            diff.sum(), diff.size, a.hex(), b.hex(), c.hex(),
            got[0][i], float(got[1][i]).hex(), float(got[2][i]).hex(),
            want[0][i], float(want[1][i]).hex(), float(want[2][i]).hex()))
