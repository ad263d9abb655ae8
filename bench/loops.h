#ifndef KVADRATNA_BENCH_LOOPS_H
#define KVADRATNA_BENCH_LOOPS_H

// Loops over arrays of equations as callers write them, each in a file
// compiled with the flags such a caller uses, beside the batch entry: the
// same arguments as solve_quadratic_exact_batch.

#include <cstddef>

void textbook_loop(std::size_t n, const double* a, const double* b, const double* c, int* count, double* x1,
                   double* x2);
void textbook_simd_loop(std::size_t n, const double* a, const double* b, const double* c, int* count, double* x1,
                        double* x2);
#if defined(KVADRATNA_BENCH_BOOST)
void boost_native_loop(std::size_t n, const double* a, const double* b, const double* c, int* count, double* x1,
                       double* x2);
#endif

#endif
