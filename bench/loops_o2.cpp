// The loops a caller writes at -O2, this file's own flags whatever the
// bench's: the textbook formula inline, one equation after another.

#include "loops.h"

#include "textbook_cases.h"

void textbook_loop(std::size_t n, const double* a, const double* b, const double* c, int* count, double* x1,
                   double* x2)
{
    for (std::size_t i = 0; i < n; ++i)
        count[i] = textbook_cases(a[i], b[i], c[i], &x1[i], &x2[i], naive_roots{});
}
