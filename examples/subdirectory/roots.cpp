// A C++ program that builds the library from a checkout of kvadratna with
// add_subdirectory (see CMakeLists.txt beside it). It solves
// x*x - 1e9*x + 1 = 0, whose smaller root the textbook formula loses to
// cancellation, and checks both roots to the bit.
#include <kvadratna/quadratic.h>

#include <cstdio>

int main()
{
    double x1, x2;
    const int n = solve_quadratic(1.0, -1e9, 1.0, &x1, &x2);
    std::printf("%d roots: %a %a\n", n, x1, x2);
    return n == 2 && x1 == 0x1.dcd65p+29 && x2 == 0x1.12e0be826d695p-30 ? 0 : 1;
}
