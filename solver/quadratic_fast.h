#ifndef KVADRATNA_SOLVER_QUADRATIC_FAST_H
#define KVADRATNA_SOLVER_QUADRATIC_FAST_H

// The fast path of solve_quadratic_exact, apart so that tests, fuzzers and
// the benchmark can hold each of its ways against exact::solve_binary.
// Internal to kvadratna.

namespace kvadratna {
namespace fast {

// The answer of exact::solve_binary, bit for bit, wherever binary64 arithmetic
// decides it: Ziv's test on approximations with a proven error bound, then,
// for a root it leaves, the exact signs of the polynomial beside it (the
// second stage); otherwise -1, writing nothing. An infinite or NaN
// coefficient always gives -1. solve_binary computes as
// solve_quadratic_exact does on this CPU; solve_binary_plain never uses fused
// multiply-add, solve_binary_fused uses it throughout the window's first
// stage (and is the plain one where fused_available() is false);
// solve_binary_first_stage is solve_binary without the second stage.
int solve_binary(double a, double b, double c, double* x1, double* x2);
int solve_binary_plain(double a, double b, double c, double* x1, double* x2);
int solve_binary_fused(double a, double b, double c, double* x1, double* x2);
int solve_binary_first_stage(double a, double b, double c, double* x1, double* x2);

// Whether this build and this CPU run the fused path (then solve_quadratic_exact
// takes it).
bool fused_available();

// The kernel solve_quadratic_exact_batch runs on this CPU: a loop of
// solve_quadratic_exact (where this build has no vector kernel), two
// equations to a vector in SSE2 (x86-64 without AVX2 and FMA), four in AVX2
// with FMA, eight in AVX-512 (F and DQ, beside AVX2 and FMA), or two in
// NEON (ARM64).
enum class batch_kernel { loop, sse2, avx2, neon, avx512 };
batch_kernel batch_kernel_here();

// solve_quadratic_exact itself on one arithmetic, the exact module behind it.
int solve_exact_plain(double a, double b, double c, double* x1, double* x2);
int solve_exact_fused(double a, double b, double c, double* x1, double* x2);

// The way the fast path takes for finite coefficients with a, c nonzero:
//   window       |a|, |b|, |c| all in [2^-256, 2^256), solved as given;
//   scaled       the roots of the equation rescaled into the window;
//   quotients    b*b beyond 2^106 |4ac|: the roots are -c/b and -b/a;
//   square_root  4|ac| beyond 2^330 b*b, a and c of opposite signs: the
//                roots of a x^2 + c = 0, rescaled;
//   no_root      the same with a and c of one sign: no real root.
// b = 0 is never in the window. division stands for a or c zero (one
// division each), not_finite for an infinite or NaN coefficient.
enum class route { not_finite, division, window, scaled, quotients, square_root, no_root };
route route_of(double a, double b, double c);

}  // namespace fast
}  // namespace kvadratna

#endif
