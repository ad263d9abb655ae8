#ifndef KVADRATNA_BENCH_TEXTBOOK_H
#define KVADRATNA_BENCH_TEXTBOOK_H

// The plain textbook formula, (-b +- sqrt(D)) / 2a, as the yardstick: no care
// for cancellation or range. Out of line, like solve_quadratic.
int textbook_quadratic(double a, double b, double c, double* x1, double* x2);

#endif
