// Writes n equations of one of the families the exactness tests draw
// (tests/support/equations.h), with the library's answer for each, for the
// package's tests to hold the ufunc to: "family_equations FAMILY N SEED".
// The library here is CMake's build, apart from the package's own.
//
// Standard output, native byte order: a[n], b[n], c[n] and x1[n], x2[n] as
// doubles, then count[n] as int; a slot the count does not cover holds a
// quiet NaN, as the ufunc leaves it.
#include "kvadratna/quadratic.h"

#include "equations.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: family_equations FAMILY N SEED\n");
        return 2;
    }
    const int family = std::atoi(argv[1]);
    const std::size_t n = std::strtoull(argv[2], nullptr, 10);
    generator g{std::strtoull(argv[3], nullptr, 10)};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> a(n), b(n), c(n), x1(n, nan), x2(n, nan);
    std::vector<int> count(n);
    for (std::size_t i = 0; i < n; ++i) {
        const equation e = hard_equation(family, g);
        a[i] = e.a;
        b[i] = e.b;
        c[i] = e.c;
        count[i] = solve_quadratic_exact(e.a, e.b, e.c, &x1[i], &x2[i]);
    }
    for (const std::vector<double>* v : {&a, &b, &c, &x1, &x2})
        std::fwrite(v->data(), sizeof(double), n, stdout);
    std::fwrite(count.data(), sizeof(int), n, stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "family_equations: cannot write the equations\n");
        return 1;
    }
    return 0;
}
