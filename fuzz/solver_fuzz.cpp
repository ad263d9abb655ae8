// Feeds arbitrary coefficient bits to solve_quadratic and checks what must
// hold for every input: a count of 0, 1 or 2 with the slots beyond it
// untouched; where all three magnitudes lie where nothing can overflow or
// underflow, the bits of the formulas evaluated directly; and, for finite
// coefficients, the same roots when all three are scaled by 2^k.

#include "kvadratna/quadratic.h"

#include "float_bits.h"
#include "textbook_cases.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char* what, double a, double b, double c)
{
    if (!ok) {
        std::fprintf(stderr, "%s for %a, %a, %a\n", what, a, b, c);
        std::abort();
    }
}

// The formulas as written, in plain doubles: the cancelling root from the
// product of the roots, x1 always the root with +sqrt(D).
int direct(double a, double b, double c, double* x1, double* x2)
{
    return textbook_cases(a, b, c, x1, x2, stable_roots{});
}

bool tame(double x)
{
    const double m = std::fabs(x);
    return m == 0.0 || (m >= 0x1p-500 && m < 0x1p+500);
}

const double unset = -1234.5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3 * sizeof(double))
        return 0;
    const double a = from_little_endian(data), b = from_little_endian(data + 8), c = from_little_endian(data + 16);

    double x1 = unset, x2 = unset;
    const int n = solve_quadratic(a, b, c, &x1, &x2);
    check(n >= 0 && n <= 2, "count out of range", a, b, c);
    check(n >= 1 || bits(x1) == bits(unset), "x1 written beyond the count", a, b, c);
    check(n == 2 || bits(x2) == bits(unset), "x2 written beyond the count", a, b, c);

    if (tame(a) && tame(b) && tame(c)) {
        double y1 = unset, y2 = unset;
        const int m = direct(a, b, c, &y1, &y2);
        check(m == n, "count differs from the direct formulas", a, b, c);
        check(bits(x1) == bits(y1) && bits(x2) == bits(y2), "roots differ from the direct formulas", a, b, c);
    }

    if (size > 3 * sizeof(double) && std::isfinite(a) && std::isfinite(b) && std::isfinite(c)) {
        const int k = static_cast<int>(data[24] | (size > 25 ? data[25] << 8 : 0)) % 4200 - 2100;
        if (scales_exactly(a, k) && scales_exactly(b, k) && scales_exactly(c, k)) {
            double y1 = unset, y2 = unset;
            const int m = solve_quadratic(std::ldexp(a, k), std::ldexp(b, k), std::ldexp(c, k), &y1, &y2);
            check(m == n, "scaling by 2^k changed the count", a, b, c);
            check(bits(x1) == bits(y1) && bits(x2) == bits(y2), "scaling by 2^k changed the roots", a, b, c);
        }
    }
    return 0;
}
