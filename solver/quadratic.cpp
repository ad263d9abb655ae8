#include "kvadratna/quadratic.h"

#include "binary64.h"
#include "wide.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

using kvadratna::from_bits;
using kvadratna::to_bits;

using kvadratna::wide;

wide copy_sign(wide x, wide y) { return {std::copysign(x.m, y.m), x.e}; }

// x / y rounded once into the double range, as a division of doubles with
// these values would round it. A normal quotient is the 53-bit one; one that
// may be subnormal comes from a single division of rescaled significands,
// since rounding to 53 bits first and then to fewer could land one unit off.
double root_quotient(wide x, wide y)
{
    const int e = x.e - y.e;  // |x / y| lies in (2^(e-1), 2^(e+1))
    if (e > DBL_MIN_EXP - 1)
        return std::ldexp(x.m / y.m, e);  // exact, or overflow to +-inf
    // Below 2^-1199 everything rounds to zero, so e need not go lower; the
    // operands stay normal and only the quotient meets the subnormals.
    const int f = std::max(e, -1200);
    return std::ldexp(x.m, -200) / std::ldexp(y.m, -200 - f);
}

bool is_zero(wide x) { return x.m == 0.0; }
bool is_nonnegative(wide x) { return x.m >= 0.0; }
bool sign_bit(wide x) { return std::signbit(x.m); }

// The same operations on plain doubles, for the common case.
double half(double x) { return 0.5 * x; }
double four_times(double x) { return 4.0 * x; }
double copy_sign(double x, double y) { return std::copysign(x, y); }
double square_root(double x) { return std::sqrt(x); }
double root_quotient(double x, double y) { return x / y; }
bool is_zero(double x) { return x == 0.0; }
bool is_nonnegative(double x) { return x >= 0.0; }  // false for NaN
bool sign_bit(double x) { return std::signbit(x); }

// The formulas are written once for both number types, so the wide path
// cannot drift from the direct one: with an unbounded exponent they round
// alike, operation for operation. Halving where the textbook doubles the
// denominator gives the same roots in that arithmetic, and in doubles it
// cannot overflow: -b / (2a) is (-b/2) / a, t / (2a) is q / a with
// q = t/2, and 2c / t is c / q.

// The roots for a != 0, given the discriminant d of the same coefficients.
// b_nonzero lets a caller that has already ruled out b == 0 drop that test.
template <bool b_nonzero, typename Num>
int roots_from_discriminant(Num a, Num b, Num c, Num d, double* x1, double* x2)
{
    if (!is_nonnegative(d))  // negative, or NaN from inf - inf or inf * 0
        return 0;
    if (is_zero(d)) {
        *x1 = root_quotient(-half(b), a);
        return 1;
    }
    // b + sign(b) s adds two numbers of one sign, so nothing cancels, and q is
    // the numerator of the root farther from 0; the nearer root follows from
    // x1 * x2 = c / a. A zero b pairs +s and -s instead: the two roots are
    // then exact negatives, which c / q would not always give.
    const Num q = -half(b + copy_sign(square_root(d), b));
    const double far = root_quotient(q, a);
    const double near = b_nonzero || !is_zero(b) ? root_quotient(c, q) : -far;
    // q < 0 makes far the root with -sqrt(D). Blending bits rather than
    // branching: the sign of b is a coin toss on random input.
    const std::uint64_t minus = std::uint64_t{0} - static_cast<std::uint64_t>(sign_bit(q));
    const std::uint64_t f = to_bits(far), n = to_bits(near);
    *x1 = from_bits((n & minus) | (f & ~minus));
    *x2 = from_bits((f & minus) | (n & ~minus));
    return 2;
}

template <typename Num>
int solve_in(Num a, Num b, Num c, double* x1, double* x2)
{
    if (is_zero(a)) {
        if (is_zero(b))
            return 0;
        *x1 = root_quotient(-c, b);
        return 1;
    }
    return roots_from_discriminant<false>(a, b, c, b * b - four_times(a) * c, x1, x2);
}

// Out of line, so the common path pays only for its one test: here come zero
// coefficients, coefficients far out in the range, infinities and NaNs.
KVADRATNA_NOINLINE int solve_uncommon(double a, double b, double c, double* x1, double* x2)
{
    // An infinity (a number typed beyond the range) or a NaN takes the plain
    // IEEE 754 steps; a separate exponent would make nothing of it.
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c)))
        return solve_in<double>(a, b, c, x1, x2);
    return solve_in<wide>(kvadratna::widen(a), kvadratna::widen(b), kvadratna::widen(c), x1, x2);
}

}  // namespace

int solve_quadratic(double a, double b, double c, double* x1, double* x2)
{
    const double bb = b * b, ac4 = four_times(a) * c;
    const double d = bb - ac4;
    // Both products at least 2^-1000 were rounded in the normal range, and a
    // finite D did not overflow (nor is it NaN), so D is exactly what an
    // unbounded exponent gives; what follows cannot overflow before the
    // quotients. A zero a, b or c fails this too, which spares the common path
    // tests of its own for them.
    const double smaller = std::min(bb, std::fabs(ac4));
    if (static_cast<unsigned>(smaller >= 0x1p-1000) & static_cast<unsigned>(std::fabs(d) <= DBL_MAX))
        return roots_from_discriminant<true>(a, b, c, d, x1, x2);
    return solve_uncommon(a, b, c, x1, x2);
}
