// The loops a caller tunes for the CPU, at -O3 -march=native
// -fno-math-errno, this file's own flags: the textbook without a branch,
// which the compiler turns into vector instructions, and Boost's
// quadratic_roots inline in the loop.

#include "loops.h"

#include "textbook_cases.h"

#if defined(KVADRATNA_BENCH_BOOST)
#include <boost/math/tools/roots.hpp>
#endif

void textbook_simd_loop(std::size_t n, const double* a, const double* b, const double* c, int* count, double* x1,
                        double* x2)
{
    for (std::size_t i = 0; i < n; ++i)
        textbook_branch_free(a[i], b[i], c[i], &count[i], &x1[i], &x2[i]);
}

#if defined(KVADRATNA_BENCH_BOOST)
// No count: Boost marks no root by NaN, and a test of it would add a branch
// as unpredictable as D's sign (as in solver_bench's own Boost rows).
void boost_native_loop(std::size_t n, const double* a, const double* b, const double* c, int* count, double* x1,
                       double* x2)
{
    for (std::size_t i = 0; i < n; ++i) {
        const std::pair<double, double> r = boost::math::tools::quadratic_roots(a[i], b[i], c[i]);
        x1[i] = r.first;
        x2[i] = r.second;
        count[i] = 2;
    }
}
#endif
