/*
 * Solves n equations one at a time with the scalar solver, writing each equation's count and roots
 * into slot i of count, x1 and x2.
 */
#include "kvadratna/quadratic.h"

void solve_quadratic_exact_batch(size_t n, const double* a, const double* b, const double* c, int* count,
                                 double* x1, double* x2)
{
    for (size_t i = 0; i < n; ++i)
        count[i] = solve_quadratic_exact(a[i], b[i], c[i], &x1[i], &x2[i]);
}
