#ifndef KVADRATNA_SOLVER_WIDE_H
#define KVADRATNA_SOLVER_WIDE_H

// A double with an exponent of its own: the value m * 2^e, where m is zero or
// 0.5 <= |m| < 1. Products of two such m stay in [0.25, 1), quotients in
// (0.5, 2) and square roots near 1, far from overflow and underflow, so each
// operation below rounds exactly as binary64 would with an unbounded
// exponent: solve_quadratic's answer far out in the range rests on that, and
// the exact module's guesses on the few units of error it leaves. Internal
// to kvadratna.

#include <cmath>
#include <utility>

namespace kvadratna {

struct wide {
    double m;
    int e;
};

inline wide normalized(double m, int e)
{
    int k;
    const double f = std::frexp(m, &k);  // zero stays zero, with its sign
    return {f, e + k};
}

inline wide widen(double x) { return normalized(x, 0); }

inline wide operator-(wide x) { return {-x.m, x.e}; }
inline wide operator*(wide x, wide y) { return normalized(x.m * y.m, x.e + y.e); }
inline wide operator/(wide x, wide y) { return normalized(x.m / y.m, x.e - y.e); }

inline wide operator+(wide x, wide y)
{
    if (x.m == 0.0 || y.m == 0.0)
        return x.m == 0.0 && y.m == 0.0 ? wide{x.m + y.m, 0} : (x.m == 0.0 ? y : x);
    if (x.e < y.e)
        std::swap(x, y);
    // When the alignment pushes y below DBL_MIN it is under 2^-1021 beside
    // |x.m| >= 0.5, far below half an ulp, so flushing it changes nothing.
    return normalized(x.m + std::ldexp(y.m, y.e - x.e), x.e);
}

inline wide operator-(wide x, wide y) { return x + -y; }

inline wide half(wide x) { return {x.m, x.e - 1}; }
inline wide four_times(wide x) { return {x.m, x.e + 2}; }

inline wide square_root(wide x)  // x >= 0; an even exponent halves exactly
{
    if (x.e & 1)
        return normalized(std::sqrt(2.0 * x.m), (x.e - 1) / 2);
    return normalized(std::sqrt(x.m), x.e / 2);
}

}  // namespace kvadratna

#endif
