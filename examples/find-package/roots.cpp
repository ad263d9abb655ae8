// A C++ program using the installed library through CMake's find_package
// (see CMakeLists.txt beside it).
//
// solve_quadratic solves x*x - 1e9*x + 1 = 0, whose smaller root the
// textbook formula loses to cancellation. solve_quadratic_exact solves
// (x - 1)(x - (1 + 2^-51)) = 0, its coefficients exact doubles: two roots two
// units in the last place apart, where the rounded discriminant is 0 and
// solve_quadratic would see one. Every root is checked to the bit.
#include <kvadratna/quadratic.h>

#include <cstdio>

int main()
{
    const double e = 0x1p-51;
    double x1, x2, y1, y2;
    const int n = solve_quadratic(1.0, -1e9, 1.0, &x1, &x2);
    const int m = solve_quadratic_exact(1.0, -(2.0 + e), 1.0 + e, &y1, &y2);
    std::printf("solve_quadratic: %d roots: %a %a\n", n, x1, x2);
    std::printf("solve_quadratic_exact: %d roots: %a %a\n", m, y1, y2);
    return n == 2 && x1 == 0x1.dcd65p+29 && x2 == 0x1.12e0be826d695p-30 &&
        m == 2 && y1 == 1.0 + e && y2 == 1.0 ? 0 : 1;
}
