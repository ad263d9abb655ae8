#ifndef KVADRATNA_SOLVER_QUADRATIC_FAST_H
#define KVADRATNA_SOLVER_QUADRATIC_FAST_H

// The fast path of solve_quadratic_exact, apart so that tests and fuzzers can
// hold it against exact::solve_binary. Internal to kvadratna.

namespace kvadratna {
namespace fast {

// The answer of exact::solve_binary, bit for bit, wherever binary64 arithmetic
// with a proven error bound decides it; otherwise -1, writing nothing. An
// infinite or NaN coefficient always gives -1.
int solve_binary(double a, double b, double c, double* x1, double* x2);

}  // namespace fast
}  // namespace kvadratna

#endif
