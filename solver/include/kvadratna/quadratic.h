#ifndef KVADRATNA_QUADRATIC_H
#define KVADRATNA_QUADRATIC_H

#include <stddef.h>

// C99 and C++ alike: symbols with C linkage, for callers in either.
#ifdef __cplusplus
extern "C" {
#endif

// Real solutions of a*x*x + b*x + c = 0.
//
// Returns the number of real solutions, 0, 1 or 2, and writes them to the
// caller's slots: *x1 for a result of 1 or 2, *x2 only for 2. A slot the
// result does not cover is neither read nor written.
//
// Classification, with exact comparisons against zero and no tolerance:
//   a == 0, b == 0         0: no real solution, whatever c (0 = 0 included).
//   a == 0, b != 0         1: x1 = (-c) / b.
//   otherwise, with the discriminant D = b*b - (4*a)*c:
//   D < 0, or D is NaN     0.
//   D == 0                 1: x1 = (-b) / (2*a).
//   D > 0 (+inf included)  2: x1 is the root taken with +sqrt(D), x2 the one
//                          taken with -sqrt(D).
// D is deliberately the textbook one, each operation rounded, not the exact
// b*b - 4*a*c: this is the answer kvadratna 1.0 gave, kept for callers who
// rely on it (1, 0.6, 0.09 stays a double root here), and the faster on
// ordinary coefficients. For the count and roots of the equation itself, see
// solve_quadratic_exact.
//
// Roots for D > 0, with s = sqrt(D). The numerator -b +- s that would cancel
// is never formed; that root comes from the product of the roots, c / a:
//   b < 0:   t = -b + s,  x1 = t / (2*a),  x2 = (2*c) / t
//   b > 0:   t = -b - s,  x2 = t / (2*a),  x1 = (2*c) / t
//   b == 0:  x1 = s / (2*a),  x2 = -x1     (for +0 and -0 alike)
// They are evaluated as q / a and c / q with q = t / 2, which rounds to the
// same values and keeps 2*a and 2*c from overflowing. Each root is then within
// a few units in the last place of the true root of the equation with this
// rounded D, where the textbook loses the smaller one entirely (1, -1e9, 1
// gives 1e9 and 1e-9, not 1e9 and 0). And x1 >= x2 when a > 0, x1 <= x2 when
// a < 0; the two are equal only where both round to the same value at an end
// of the range (2^-1074, -2^-36, 2^1000 - 2^947 gives inf and inf).
//
// Range: for finite coefficients, the count and the roots are exactly what
// the formulas above give when every operation rounds to a 53-bit significand,
// ties to even, with an unbounded exponent, except that the division giving
// each root rounds once, straight into the double range (beyond it +-inf,
// below it a subnormal number or zero), as a division of doubles does.
// Wherever no intermediate leaves the normal range this is plain binary64
// evaluation, bit for bit. So 1, 1e200, 1 gives -1e-200 and -1e200, and
// 1e200, 3e200, 1e200 two roots. Two exact symmetries follow: scaling all
// three coefficients by a power of two, where that is exact, never changes a
// root, not even a subnormal one; and (a*4^m, b*2^m, c), the substitution
// x = 2^m y, scales each root by exactly 2^-m, where both the root and the
// scaled root are normal.
//
// Negation comes before division, so a zero root can be -0.0 (1, 0, 0 and
// 0, 2, 0 give x1 = -0.0); it is stored as computed.
//
// Infinite coefficients take the same steps in plain IEEE 754 arithmetic; the
// roots may then be infinite or NaN (1, inf, 0 gives -0.0 and -inf). NaN
// coefficients yield 0, unless a == 0 and b != 0, when x1 is NaN.
int solve_quadratic(double a, double b, double c, double* x1, double* x2);

// The same equation solved exactly: the count and the roots of the equation
// whose coefficients are exactly these doubles, with nothing rounded on the
// way. Use it where the answer must be the equation's own (a near-double
// root, two roots a few units apart); solve_quadratic is faster on ordinary
// coefficients, and its count follows the rounded discriminant above.
//
// For finite coefficients:
//   a == 0, b == 0     0: no real solution, whatever c (0 = 0 included).
//   a == 0, b != 0     1: x1 = -c / b.
//   otherwise, by the sign of the exact D = b*b - 4*a*c:
//   D < 0              0.
//   D == 0             1: x1 = -b / (2*a).
//   D > 0              2: x1 = (-b + sqrt(D)) / (2*a), x2 = (-b - sqrt(D)) / (2*a),
//                      so x1 >= x2 when a > 0 and x1 <= x2 when a < 0.
// Each root is the double nearest the exact root, ties to even: one beyond
// the double range is +-inf, one below it a subnormal number or zero. Two
// roots closer than the doubles are apart come out equal, with the count 2.
// A root that is exactly zero is +0.0 (1, 0, 0 gives +0.0, where
// solve_quadratic gives -0.0); a nonzero root that rounds to zero keeps its
// sign. The same bits on every platform, with or without fused multiply-add.
//
// An infinite or NaN coefficient has no exact equation: the result, roots
// and count alike, is then solve_quadratic's, in plain IEEE 754 arithmetic.
int solve_quadratic_exact(double a, double b, double c, double* x1, double* x2);

// solve_quadratic_exact for n equations at once: element i solves a[i],
// b[i], c[i] into count[i], x1[i] and x2[i], bit for bit as
// solve_quadratic_exact(a[i], b[i], c[i], &x1[i], &x2[i]) would, the slots
// its count does not cover included: those keep what the caller put there.
// Many equations share each vector instruction where the CPU has them.
//
// n may be 0, and the pointers are then not used (they may be null). No
// array needs an alignment beyond a double's, nor n a multiple of anything.
// The three output arrays must not overlap one another or the inputs; the
// inputs may overlap one another. Nothing is allocated.
void solve_quadratic_exact_batch(size_t n, const double* a, const double* b, const double* c, int* count,
                                 double* x1, double* x2);

#ifdef __cplusplus
}
#endif

#endif
