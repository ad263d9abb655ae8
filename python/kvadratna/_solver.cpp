// kvadratna._solver: the library's solve_quadratic_exact_batch as a NumPy
// ufunc. The loop adds strides and the fill of the slots a count does not
// cover, and no arithmetic of its own: every count and root is the
// library's. It calls no Python API, so NumPy releases the GIL around it,
// as it does for its own loops.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>

#include "kvadratna/quadratic.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#ifndef KVADRATNA_VERSION
#error "KVADRATNA_VERSION is defined by setup.py, from project(VERSION ...)"
#endif

namespace {

// Equations per call of the batch: each chunk's fill is still in the cache
// when the batch writes over it, and the buffers of the general case stay
// small on any thread's stack.
constexpr npy_intp chunk = 256;

// A slot the count does not cover: a constant, stored, never computed, as
// 0.0 / 0.0 would set the invalid flag that NumPy reads after the loop.
constexpr double not_covered = std::numeric_limits<double>::quiet_NaN();

// The batch where every array is contiguous and no output shares memory
// with another array, as its contract asks.
void solve_contiguous(npy_intp n, const double* a, const double* b, const double* c, int* count, double* x1,
                      double* x2)
{
    for (npy_intp i = 0; i < n; i += chunk) {
        const npy_intp m = std::min(chunk, n - i);
        std::fill_n(x1 + i, m, not_covered);
        std::fill_n(x2 + i, m, not_covered);
        solve_quadratic_exact_batch(static_cast<std::size_t>(m), a + i, b + i, c + i, count + i, x1 + i, x2 + i);
    }
}

// Any strides, and outputs on an input's memory: NumPy hands an output
// that is an input, element for element (out= naming an input array), to
// the loop as it is. Each chunk's inputs are copied out before any of its
// outputs is written. memcpy, since on 32-bit x86 a copy through the x87's
// registers would quiet a signalling NaN.
void solve_buffered(char* const* args, npy_intp n, const npy_intp* steps)
{
    double a[chunk], b[chunk], c[chunk], x1[chunk], x2[chunk];
    int count[chunk];
    for (npy_intp i = 0; i < n; i += chunk) {
        const npy_intp m = std::min(chunk, n - i);
        for (npy_intp j = 0; j < m; ++j) {
            std::memcpy(&a[j], args[0] + (i + j) * steps[0], sizeof(double));
            std::memcpy(&b[j], args[1] + (i + j) * steps[1], sizeof(double));
            std::memcpy(&c[j], args[2] + (i + j) * steps[2], sizeof(double));
        }
        solve_contiguous(m, a, b, c, count, x1, x2);
        for (npy_intp j = 0; j < m; ++j) {
            std::memcpy(args[3] + (i + j) * steps[3], &count[j], sizeof(int));
            std::memcpy(args[4] + (i + j) * steps[4], &x1[j], sizeof(double));
            std::memcpy(args[5] + (i + j) * steps[5], &x2[j], sizeof(double));
        }
    }
}

// Whether the n contiguous elements of operand j and of operand k share a
// byte.
bool share_memory(char* const* args, const npy_intp* steps, npy_intp n, int j, int k)
{
    const auto start = [args](int i) { return reinterpret_cast<std::uintptr_t>(args[i]); };
    return start(j) < start(k) + static_cast<std::uintptr_t>(n * steps[k]) &&
           start(k) < start(j) + static_cast<std::uintptr_t>(n * steps[j]);
}

void solve_loop(char** args, npy_intp const* dimensions, npy_intp const* steps, void*)
{
    const npy_intp n = dimensions[0];
    const npy_intp d = sizeof(double);
    const bool contiguous = steps[0] == d && steps[1] == d && steps[2] == d && steps[3] == sizeof(int) &&
                            steps[4] == d && steps[5] == d;
    bool apart = contiguous;
    for (int out = 3; out < 6 && apart; ++out)
        for (int other = 0; other < out && apart; ++other)
            apart = !share_memory(args, steps, n, out, other);
    if (apart)
        solve_contiguous(n, reinterpret_cast<const double*>(args[0]), reinterpret_cast<const double*>(args[1]),
                         reinterpret_cast<const double*>(args[2]), reinterpret_cast<int*>(args[3]),
                         reinterpret_cast<double*>(args[4]), reinterpret_cast<double*>(args[5]));
    else
        solve_buffered(args, n, steps);
}

PyUFuncGenericFunction loops[] = {solve_loop};
void* loop_data[] = {nullptr};
char loop_types[] = {NPY_DOUBLE, NPY_DOUBLE, NPY_DOUBLE, NPY_INT, NPY_DOUBLE, NPY_DOUBLE};

#include "solve_doc.h"

PyModuleDef module = {
    PyModuleDef_HEAD_INIT,
    "kvadratna._solver",
    "The ufunc kvadratna.solve, over the library's solve_quadratic_exact_batch.",
    -1,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

PyMODINIT_FUNC PyInit__solver(void)
{
    import_array();
    import_umath();
    PyObject* m = PyModule_Create(&module);
    if (m == nullptr)
        return nullptr;
    PyObject* solve = PyUFunc_FromFuncAndData(loops, loop_data, loop_types, 1, 3, 3, PyUFunc_None, "solve",
                                              solve_doc, 0);
    if (PyModule_AddObject(m, "solve", solve) < 0) {
        Py_XDECREF(solve);
        Py_DECREF(m);
        return nullptr;
    }
    if (PyModule_AddStringConstant(m, "__version__", KVADRATNA_VERSION) < 0) {
        Py_DECREF(m);
        return nullptr;
    }
    return m;
}
