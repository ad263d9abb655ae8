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
// A slot the result does not cover is not touched.
//
// No heap, no exceptions; the integers live on the stack, in a fixed
// capacity that the accepted input cannot exceed (under 40 KiB in all).

#include <cstdint>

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

// The digits a decimal may carry, and the decimal exponent its value may
// have: a nonzero value must lie in [10^-max_exponent, 10^(max_exponent + 1)).
constexpr int max_decimal_digits = 800;
constexpr long long max_exponent = 1'000'000'000'000'000'000;

// A root as the console shows it. Where DBL_MIN <= |root| <= DBL_MAX it is
// the double nearest the root, ties to even; so is a root that is exactly
// zero (+0.0). Any other root, beyond the double range or below its normal
// numbers, is the root itself rounded to six significant digits, ties to
// even: (-1)^negative * digits * 10^(exponent - 5), with digits in
// [100000, 999999] and exponent the rounded value's decimal exponent (which
// can reach about 2 * max_exponent).
struct shown_root {
    bool is_double;
    double value;
    bool negative;
    std::int32_t digits;
    long long exponent;
};

// Returns the count as above, or -1, writing nothing, when a coefficient
// carries more significant digits (leading and trailing zeros are none) or
// lies outside the range above. Any exponent is taken without overflow.
int solve_decimal(decimal a, decimal b, decimal c, shown_root* x1, shown_root* x2);

// The double nearest x, ties to even, for any exponent: beyond the range
// +-inf, below it a subnormal number or a zero of x's sign. x must carry at
// most max_decimal_digits significant digits (not checked).
double decimal_to_double(decimal x);

// a, b and c must be finite (not checked). Never returns -1. Each root
// written is the double nearest the exact root, ties to even: one beyond the
// double range is +-inf, one below it a subnormal number or zero. A root
// that is exactly zero is +0.0; a nonzero root that rounds to zero keeps its
// sign.
int solve_binary(double a, double b, double c, double* x1, double* x2);

}  // namespace exact
}  // namespace kvadratna

#endif
