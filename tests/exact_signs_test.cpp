// The second stage on its own: exact sums of doubles, and the roots it
// places beside the boundaries it is asked about, each held to the exact
// module's answer.

#include "equations.h"
#include "exact.h"
#include "exact_signs.h"
#include "float_bits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace signs = kvadratna::signs;

// Sums whose sign every partial sum of doubles would lose: a term far below
// the others' rounding, or the others cancelling to the last bit.
TEST(ExactSigns, SignOfSum)
{
    struct row {
        const char* why;
        std::vector<double> terms;
        int sign;
    };
    const row rows[] = {
        {"nothing", {}, 0},
        {"zeros of both signs", {0.0, -0.0, 0.0}, 0},
        {"an exact cancellation", {1, -1}, 0},
        {"a term below the others' last bit", {1, 0x1p-60, -1}, 1},
        {"the same, negative", {1, -0x1p-60, -1}, -1},
        {"the small term first", {0x1p-70, 1, -1}, 1},
        {"the small term last", {1, -1, -0x1p-70}, -1},
        {"two large pairs and a tiny rest", {0x1p+100, 1, -0x1p+100, -0x1p-80, -1}, -1},
        {"every term's rounding error counts", {0x1p+53, 1, 1, -0x1p+53, -2, 0x1p-1074}, 1},
        {"eleven terms, one of them deciding",
         {0x1p+500, -0x1p+400, 0x1p+300, -0x1p+500, 0x1p+400, -0x1p+300, 3, -1, -2, -0x1p-900, 0x1p-901},
         -1},
        {"the least of two cancelling pairs", {0x1.0000000000001p+0, -1, -0x1p-52, 0x1p-1000}, 1},
    };
    for (const row& t : rows) {
        SCOPED_TRACE(t.why);
        EXPECT_EQ(signs::sign_of_sum(t.terms.data(), static_cast<int>(t.terms.size())), t.sign);
    }
}

// Random terms that cancel in pairs, shuffled, beside one small term whose
// sign the sum must take: the pairs' roundings are far larger than it.
TEST(ExactSigns, SignOfSumUnderCancellation)
{
    generator g{2718};
    for (int i = 0; i < 20000; ++i) {
        double terms[11];
        const int pairs = 1 + g.small(5);
        for (int k = 0; k < pairs; ++k) {
            terms[2 * k] = random_double(g, -200, 200);
            terms[2 * k + 1] = -terms[2 * k];
        }
        const int n = 2 * pairs + 1;
        const double small = random_double(g, -1074, -250);
        terms[n - 1] = small;
        for (int k = n - 1; k > 0; --k) {
            const int j = g.small(k + 1);
            const double t = terms[k];
            terms[k] = terms[j];
            terms[j] = t;
        }
        ASSERT_EQ(signs::sign_of_sum(terms, n), small > 0 ? 1 : -1) << hex(small);
    }
}

// The equation scaled by one power of two into the second stage's domain,
// its largest coefficient in [1, 2); roots unchanged. False where another
// coefficient would fall below it.
bool into_domain(equation* e)
{
    const double top = std::fmax(std::fabs(e->a), std::fmax(std::fabs(e->b), std::fabs(e->c)));
    const int k = -std::ilogb(top);
    const equation s = {std::ldexp(e->a, k), std::ldexp(e->b, k), std::ldexp(e->c, k)};
    const double floor = std::ldexp(1.0, signs::coefficient_low);
    if (!(std::fabs(s.a) >= floor && std::fabs(s.c) >= floor && (s.b == 0.0 || std::fabs(s.b) >= floor)))
        return false;
    *e = s;
    return true;
}

// Where a root r rounds to the double x, the boundary between x and either
// neighbour n lies between the two; asked from x or from n, each with its
// half gap to that boundary, round_across must name x. Roots in the window's
// hard families: near-double, a few units apart, exact, beside a boundary,
// both beside a tie, and beside a boundary with an a of many bits.
TEST(ExactSigns, RoundAcrossEitherBoundaryOfTheExactRoot)
{
    int asked = 0;
    for (const int family : {0, 1, 2, 3, 4, 14, 16, 19}) {
        SCOPED_TRACE(family);
        generator g{static_cast<std::uint64_t>(family) * 104729u + 7u};
        for (int i = 0; i < 4000; ++i) {
            equation e = hard_equation(family, g);
            if (!into_domain(&e))
                continue;
            double r[2];
            if (kvadratna::exact::solve_binary(e.a, e.b, e.c, &r[0], &r[1]) != 2)
                continue;
            for (int k = 0; k < 2; ++k) {
                const double x = r[k];
                if (!(std::fabs(x) >= std::ldexp(1.0, -signs::root_bound + 1) &&
                      std::fabs(x) <= std::ldexp(1.0, signs::root_bound - 1)))
                    continue;
                for (const double toward : {INFINITY, -INFINITY}) {
                    const double n = std::nextafter(x, toward);
                    const double boundary_half = (n - x) / 2;  // exact: the two are one unit apart
                    for (const double y : {x, n}) {
                        const double ye = y == x ? boundary_half : -boundary_half;
                        double z = sentinel();
                        ASSERT_TRUE(signs::round_across(y, ye, k == 0, e.a, e.b, e.c, &z))
                            << triple(e.a, e.b, e.c) << " at " << hex(y);
                        ASSERT_EQ(bits(z), bits(x)) << triple(e.a, e.b, e.c) << " at " << hex(y) << ": " << hex(z);
                        ++asked;
                    }
                }
            }
        }
    }
    EXPECT_GT(asked, 50000);
}

// An equation among the subnormals, as given and as the second stage sees
// it: x = 2^m y, and the rescaled coefficients in the domain.
struct framed {
    equation given, scaled;
    int m;
};

// The two classes whose roots lie beside a midpoint between subnormals next
// to DBL_MIN, each with the frame x = 2^-1023 y (see equations.h): exact
// ties with an a of many bits, and two roots closer than 2^-50 of each other.
framed framed_tie(generator& g)
{
    const equation e = tie_with_wide_a(g);
    // a = A 2^(1024-n), b = E 2^(-51-n), c = -j 2^-1074: times 2^1021 after
    // x = 2^-1023 y, c lies in [2^-1, 1) and a in [2^-2, 2^-1).
    return {e, {std::ldexp(e.a, -2046 + 1021), std::ldexp(e.b, -1023 + 1021), std::ldexp(e.c, 1021)}, -1023};
}

framed framed_close_roots(generator& g)
{
    const equation e = close_roots_at_a_midpoint(g);
    // a = A 2^(2046+sh), b = B 2^(1023+sh), c = C 2^sh for A, B, C below
    // 2^53, B at least 2^52: times 2^(-53-sh) after x = 2^-1023 y.
    const int k = -(std::ilogb(e.b) - 1023) - 1;
    return {e, {std::ldexp(e.a, -2046 + k), std::ldexp(e.b, -1023 + k), std::ldexp(e.c, k)}, -1023};
}

// Each subnormal root x of the given equation lies between the midpoints
// x -+ 2^-1075, 2^-52 from y = x 2^1023 in the rescaled frame; asked at
// either, place_midpoint must name x, and so must place from the rescaled
// equation's own rounded root. The other root lies within 2^-50 of it, or
// the root is itself the midpoint, an exact tie.
TEST(ExactSigns, PlaceBesideMidpointsNextToDblMin)
{
    int asked = 0;
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "exact ties, a of many bits" : "close roots about a midpoint");
        generator g{static_cast<std::uint64_t>(kind) + 1299709u};
        for (int i = 0; i < 5000; ++i) {
            const framed f = kind == 0 ? framed_tie(g) : framed_close_roots(g);
            const equation& e = f.given;
            const equation& s = f.scaled;
            const double h = std::ldexp(1.0, -1075 - f.m);
            double x[2], y[2];
            ASSERT_EQ(kvadratna::exact::solve_binary(e.a, e.b, e.c, &x[0], &x[1]), 2) << triple(e.a, e.b, e.c);
            ASSERT_EQ(kvadratna::exact::solve_binary(s.a, s.b, s.c, &y[0], &y[1]), 2) << triple(s.a, s.b, s.c);
            for (int k = 0; k < 2; ++k) {
                SCOPED_TRACE(triple(e.a, e.b, e.c) + (k == 0 ? ", x1" : ", x2"));
                double z = sentinel();
                ASSERT_TRUE(signs::place(y[k], k == 0, f.m, s.a, s.b, s.c, &z));
                ASSERT_EQ(bits(z), bits(x[k])) << hex(z) << " vs " << hex(x[k]);
                if (!(x[k] != 0.0 && std::fabs(x[k]) < DBL_MIN))
                    continue;
                const double at = std::ldexp(x[k], -f.m);
                for (const double midpoint : {at - h, at + h}) {
                    z = sentinel();
                    ASSERT_TRUE(signs::place_midpoint(midpoint, k == 0, f.m, h, s.a, s.b, s.c, &z)) << hex(midpoint);
                    ASSERT_EQ(bits(z), bits(x[k])) << "at " << hex(midpoint) << ": " << hex(z) << " vs " << hex(x[k]);
                    ++asked;
                }
            }
        }
    }
    EXPECT_GT(asked, 30000);
}

}  // namespace
