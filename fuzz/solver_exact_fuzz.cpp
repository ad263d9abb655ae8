// Feeds arbitrary coefficient bits to solve_quadratic_exact and holds its fast
// path against the exact module: wherever the fast path decides, its count
// and both slots, a slot it does not cover left untouched, must be the exact
// module's bit for bit; and solve_quadratic_exact must answer as the exact
// module does for finite coefficients, as solve_quadratic does otherwise.
//
// A 25th byte turns the first three doubles into a hard equation instead:
// a (x - r)^2 with c moved a few units, or two roots a few units apart,
// where D is a few units of b*b and the roots hug rounding boundaries.

#include "kvadratna/quadratic.h"

#include "exact.h"
#include "float_bits.h"
#include "quadratic_fast.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool ok, const char* what, double a, double b, double c)
{
    if (!ok) {
        std::fprintf(stderr, "%s for %a, %a, %a\n", what, a, b, c);
        std::abort();
    }
}

const double unset = -1234.5;

struct result {
    int count;
    double x1, x2;
};

bool same(result p, result q)
{
    return p.count == q.count && bits(p.x1) == bits(q.x1) && bits(p.x2) == bits(q.x2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3 * sizeof(double))
        return 0;
    double a = from_little_endian(data), b = from_little_endian(data + 8), c = from_little_endian(data + 16);
    if (size > 25 && std::isfinite(a) && std::isfinite(b) && std::isfinite(c)) {
        const int k = static_cast<int>(data[25] % 17) - 8;
        if (data[24] % 3 == 1) {  // a (x - b)^2, c moved k units
            const double r = b;
            b = -2.0 * a * r;
            c = units_off(a * r * r, k);
        } else if (data[24] % 3 == 2) {  // a (x - b)(x - b'), b' k units from b
            const double r = b, q = units_off(b, k);
            b = -a * (r + q);
            c = units_off(a * (r * q), static_cast<int>(data[24] / 3 % 3) - 1);
        }
    }
    const bool finite = std::isfinite(a) && std::isfinite(b) && std::isfinite(c);

    result f{0, unset, unset};
    f.count = kvadratna::fast::solve_binary(a, b, c, &f.x1, &f.x2);
    check(f.count >= -1 && f.count <= 2, "fast path count out of range", a, b, c);
    check(f.count >= 1 || bits(f.x1) == bits(unset), "fast path wrote x1 beyond its count", a, b, c);
    check(f.count == 2 || bits(f.x2) == bits(unset), "fast path wrote x2 beyond its count", a, b, c);
    check(finite || f.count == -1, "fast path decided for a non-finite coefficient", a, b, c);

    result q{0, unset, unset};
    q.count = solve_quadratic_exact(a, b, c, &q.x1, &q.x2);
    if (finite) {
        result e{0, unset, unset};
        e.count = kvadratna::exact::solve_binary(a, b, c, &e.x1, &e.x2);
        check(f.count == -1 || same(f, e), "fast path differs from the exact module", a, b, c);
        check(same(q, e), "solve_quadratic_exact differs from the exact module", a, b, c);
    } else {
        result p{0, unset, unset};
        p.count = solve_quadratic(a, b, c, &p.x1, &p.x2);
        // NaN roots compare by bits too: both take the same IEEE 754 steps.
        check(same(q, p), "solve_quadratic_exact differs from solve_quadratic", a, b, c);
    }
    return 0;
}
