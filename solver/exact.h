#ifndef KVADRATNA_SOLVER_EXACT_H
#define KVADRATNA_SOLVER_EXACT_H

// The exact solver: the equation a*x*x + b*x + c = 0 for coefficients given
// exactly, as typed decimals or as doubles, answered in integer arithmetic.
// Internal to kvadratna; the console and solve_quadratic_exact build on it.
//
// For every equation it accepts:
//   a == 0, b == 0     0: no real solution, whatever c (0 = 0 included).
//   a == 0, b != 0     1: x1 = -c / b.
//   otherwise, with the exact discriminant D = b*b - 4*a*c:
//   D < 0              0.
//   D == 0             1: x1 = -b / (2*a).
//   D > 0              2: x1 = (-b + sqrt(D)) / (2*a), x2 = (-b - sqrt(D)) / (2*a).
// Each root written is the double nearest the exact root, ties to even: one
// beyond the double range is +-inf, one below it a subnormal number or zero.
// A root that is exactly zero is +0.0; a nonzero root that rounds to zero
// keeps its sign. A slot the result does not cover is not touched.
//
// No heap, no exceptions; the integers live on the stack, in a fixed
// capacity that the accepted input cannot exceed (about 24 KiB in all).

namespace kvadratna {
namespace exact {

// A decimal as typed: digits[0..count) are the significant digits, most
// significant first ('0' to '9'), of an integer that is multiplied by
// 10^exponent; count == 0 is zero, of either sign.
struct decimal {
    bool negative;
    const char* digits;
    int count;
    long long exponent;
};

// The digits a decimal may carry, and the range of values it may have: a
// nonzero value must lie in [1e-330, 1e310), which holds every decimal whose
// nearest double is finite and not zero.
constexpr int max_decimal_digits = 800;

// Returns the count as above, or -1, writing nothing, when a coefficient
// carries more digits or lies outside the range above.
int solve_decimal(decimal a, decimal b, decimal c, double* x1, double* x2);

// a, b and c must be finite (not checked). Never returns -1.
int solve_binary(double a, double b, double c, double* x1, double* x2);

}  // namespace exact
}  // namespace kvadratna

#endif
