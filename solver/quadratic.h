#ifndef KVADRATNA_SOLVER_QUADRATIC_H
#define KVADRATNA_SOLVER_QUADRATIC_H

// Real solutions of a*x*x + b*x + c = 0.
//
// Returns the number of real solutions, 0, 1 or 2, and writes them to the
// caller's slots: *x1 for a result of 1 or 2, *x2 only for 2. A slot the
// result does not cover is neither read nor written.
//
// Classification, with exact comparisons against zero and no tolerance:
//   a == 0, b == 0         0: no real solution, whatever c (0 = 0 included).
//   a == 0, b != 0         1: x1 = (-c) / b.
//   D = b*b - (4*a)*c:
//   D < 0, or D is NaN     0.
//   D == 0                 1: x1 = (-b) / (2*a).
//   D > 0 (+inf included)  2: x1 is the root taken with +sqrt(D), x2 the one
//                          with -sqrt(D); so x1 > x2 exactly when a > 0.
// The discriminant is deliberately the textbook one, not an exactly rounded
// b*b - 4*a*c: it decides which message a user sees, and for input such as
// 1, 0.6, 0.09 that must stay a double root.
//
// Roots: with s = sqrt(D), the root whose textbook numerator -b +- s would
// cancel is taken from the product of the roots instead: for b < 0,
// t = -b + s, x1 = t / (2*a), x2 = (2*c) / t; for b > 0, t = -b - s,
// x2 = t / (2*a), x1 = (2*c) / t; for b == 0, x1 = s / (2*a), x2 = -x1.
// (They are evaluated as q / a and c / q with q = t / 2, which rounds to the
// same values and cannot overflow in 2*a or 2*c.)
// So both roots are accurate to a few units in the last place of the roots of
// the rounded D, where the textbook loses the smaller one entirely (1, -1e9, 1
// gives 1e9 and 1e-9, not 1e9 and 0).
//
// Range: for finite coefficients, the count and the roots are exactly what
// the formulas above give when every operation rounds to a 53-bit significand,
// ties to even, but the exponent is unbounded, except that the division giving
// each root rounds once, straight into the double range (beyond it, +-inf;
// below it, subnormal or zero), as a division of doubles does. Wherever no
// intermediate leaves the normal range this is plain binary64 evaluation, bit
// for bit, and scaling all three coefficients by a power of two, where that
// is exact, never changes a root. So 1, 1e200, 1 gives -1e-200 and -1e200,
// and 1e200, 3e200, 1e200 two roots.
//
// Negation comes before division, so a zero root can be -0.0 (1, 0, 0 and
// 0, 2, 0 give x1 = -0.0); it is stored as computed.
//
// Infinite coefficients take the same steps in plain IEEE 754 arithmetic; the
// roots may then be infinite or NaN (1, inf, 0 gives -0.0 and -inf). NaN
// coefficients yield 0, unless a == 0 and b != 0, when x1 is NaN.
int solve_quadratic(double a, double b, double c, double* x1, double* x2);

#endif
