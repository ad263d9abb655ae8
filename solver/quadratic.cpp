#include "quadratic.h"

#include <cfloat>
#include <cmath>

// Every answer depends on each operation rounding to binary64. A compiler
// that evaluates in wider registers (x87) would print other roots.
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "kvadratna needs binary64 arithmetic (FLT_EVAL_METHOD == 0); on 32-bit x86 build with -msse2 -mfpmath=sse"
#endif
#if defined(__FAST_MATH__)
#error "kvadratna must not be built with -ffast-math: it relies on exact IEEE 754 rounding"
#endif

int solve_quadratic(double a, double b, double c, double* x1, double* x2)
{
    if (a == 0.0) {
        if (b == 0.0)
            return 0;
        *x1 = (-c) / b;
        return 1;
    }
    const double d = b * b - (4.0 * a) * c;
    if (!(d >= 0.0))  // negative, or NaN from inf - inf or inf * 0
        return 0;
    if (d == 0.0) {
        *x1 = (-b) / (2.0 * a);
        return 1;
    }
    const double s = std::sqrt(d);
    // |b| + s adds two non-negative values, so nothing cancels; the other
    // root follows from x1 * x2 = c / a.
    const double u = std::fabs(b) + s;
    const double t = b > 0.0 ? -u : u;
    const double big = t / (2.0 * a);
    const double small = b == 0.0 ? -big : (2.0 * c) / t;
    *x1 = b > 0.0 ? small : big;
    *x2 = b > 0.0 ? big : small;
    return 2;
}
