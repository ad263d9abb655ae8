#ifndef KVADRATNA_TESTS_SUPPORT_TEXTBOOK_CASES_H
#define KVADRATNA_TESTS_SUPPORT_TEXTBOOK_CASES_H

// The textbook's way through a quadratic, written once for the yardsticks
// that take it: a = 0 is linear (no solution where b = 0 too), and
// otherwise D = b*b - (4a)c decides by its sign, with exact comparisons and
// every operation rounded, as solve_quadratic's contract writes it. Two
// roots come from s = sqrt(D) by the formula the caller names.

#include <cmath>

// (-b + s) / 2a and (-b - s) / 2a: no care for cancellation, the fastest.
struct naive_roots {
    void operator()(double a, double b, double, double s, double* x1, double* x2) const
    {
        *x1 = ((-b) + s) / (2.0 * a);
        *x2 = ((-b) - s) / (2.0 * a);
    }
};

// The root whose numerator would cancel from the product of the roots,
// 2c / t: x1 always the root with +s, and for b = 0 the two exact negatives.
struct stable_roots {
    void operator()(double a, double b, double c, double s, double* x1, double* x2) const
    {
        if (b < 0.0) {
            const double t = -b + s;
            *x1 = t / (2.0 * a);
            *x2 = (2.0 * c) / t;
        } else if (b > 0.0) {
            const double t = -b - s;
            *x2 = t / (2.0 * a);
            *x1 = (2.0 * c) / t;
        } else {
            *x1 = s / (2.0 * a);
            *x2 = -*x1;
        }
    }
};

template <class Roots>
inline int textbook_cases(double a, double b, double c, double* x1, double* x2, Roots roots)
{
    if (a == 0.0) {
        if (b == 0.0)
            return 0;
        *x1 = (-c) / b;
        return 1;
    }
    const double d = b * b - (4.0 * a) * c;
    if (!(d >= 0.0))
        return 0;
    if (d == 0.0) {
        *x1 = (-b) / (2.0 * a);
        return 1;
    }
    roots(a, b, c, std::sqrt(d), x1, x2);
    return 2;
}

// The same cases without a branch, as a vectorizing compiler wants them
// (VecCore's naive SIMD shape): D, its square root and both divisions for
// every equation, the count chosen from the same tests, every slot written
// whatever the count, NaN where D < 0.
inline void textbook_branch_free(double a, double b, double c, int* count, double* x1, double* x2)
{
    const double d = b * b - (4.0 * a) * c;
    const double s = std::sqrt(d);
    const double twice = 2.0 * a;
    const int quadratic = d > 0.0 ? 2 : (d == 0.0 ? 1 : 0);
    *count = a == 0.0 ? (b == 0.0 ? 0 : 1) : quadratic;
    *x1 = a == 0.0 ? (-c) / b : ((-b) + s) / twice;
    *x2 = ((-b) - s) / twice;
}

#endif
