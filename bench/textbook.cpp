#include "textbook.h"

#include <cmath>

int textbook_quadratic(double a, double b, double c, double* x1, double* x2)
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
    const double s = std::sqrt(d);
    *x1 = ((-b) + s) / (2.0 * a);
    *x2 = ((-b) - s) / (2.0 * a);
    return 2;
}
