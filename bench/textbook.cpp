#include "textbook.h"

#include "textbook_cases.h"

int textbook_quadratic(double a, double b, double c, double* x1, double* x2)
{
    return textbook_cases(a, b, c, x1, x2, naive_roots{});
}
