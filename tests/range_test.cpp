// The solver across the whole double range: the formulas behave as if the
// exponent were unbounded, and each root is rounded once into the range.

#include "kvadratna/quadratic.h"

#include "float_bits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const double inf = INFINITY;

struct result {
    int count;
    double x1, x2;  // 0 where the count does not reach them
};

result solve(double a, double b, double c)
{
    result r{0, 0.0, 0.0};
    r.count = solve_quadratic(a, b, c, &r.x1, &r.x2);
    return r;
}

struct extreme_case {
    const char* why;
    double a, b, c;
    int count;
    double x1, x2;
};

// Expected roots from an independent exact model: rationals rounded to 53
// bits after each operation, exponent unbounded, then rounded into doubles.
const extreme_case extreme_cases[] = {
    {"b*b overflows, the roots do not", 1, 1e200, 1, 2, -0x1.87e92154ef7acp-665, -0x1.4e718d7d7625ap+664},
    {"b*b and 4ac underflow to 0, D is not 0", 1e-200, 1e-200, -1e-200, 2, 0x1.3c6ef372fe950p-1,
     -0x1.9e3779b97f4a8p+0},
    {"inf - inf would hide two real roots", 1e200, 3e200, 1e200, 2, -0x1.8722191a02d61p-2,
     -0x1.4f1bbcdcbfa54p+1},
    {"D = 0 beyond the range", 1e200, 2e200, 1e200, 1, -1.0, 0},
    {"near the top of the range", 1e308, -1e308, -1e308, 2, 0x1.9e3779b97f4a8p+0, -0x1.3c6ef372fe94fp-1},
    {"subnormal coefficients, exact roots 3 and 1", 0x1p-1074, -0x1p-1072, 0x1.8p-1073, 2, 3.0, 1.0},
    {"subnormal a and c, b = 0", 0x1p-1074, 0, -0x1p-1074, 2, 1.0, -1.0},
    {"subnormal coefficients, D < 0", 1e-310, 1e-310, 1e-310, 0, 0, 0},
    {"a near 1e-300, c near 1e300", 1e-300, 1, -1e300, 2, 0x1.d88158243dbc7p+995, -0x1.35423a49131c0p+997},
    {"a near -1e300, b near 1e-300", -1e300, 1e-300, 1e300, 2, -1.0, 1.0},
    {"a root beyond the range is inf", 1e-300, -1e300, 1, 2, inf, 0x1.56e1fc2f8f359p-997},
    {"a root below the range is -0", 1e-10, 1e200, 1e-200, 2, -0.0, -0x1.8557f31326bbbp+697},
    {"linear, root beyond the range", 0, 1e-300, 1e300, 1, -inf, 0},
    {"linear, root below the range", 0, 1e300, 1e-300, 1, -0.0, 0},
    // 4ac is 2^-40 of b*b here: an addition that drops a far smaller operand
    // (rather than only one below half an ulp) loses it from D.
    {"a small 4ac still counts in D", 1e200, 1e200, 0x1p-42 * 1e200, 2, -0x1.00000000004p-42,
     -0x1.ffffffffff8p-1},
    {"a subnormal root", 1, 1e200, 1e-120, 2, -0x0.00000000007e8p-1022, -0x1.4e718d7d7625ap+664},
    // 4ac is exactly 2^-1022 (1 - 2^-53): in doubles it rounds, as a tie among
    // the subnormals, up to DBL_MIN = b*b, and D would cancel to 0, a double
    // root, where it is 2^-1075.
    {"4ac rounded among the subnormals must not decide D", 0x1.fffffffffffffp-3, 0x1p-511, 0x1p-1022, 2,
     -0x1.ffffffa57d867p-511, -0x1.0000002d413cep-510},
    // Rounded to 53 bits first, this root would be the tie 2^-1022 (1 - 2^-53),
    // and then rounded up to DBL_MIN.
    {"a root just below DBL_MIN is rounded once", 0x1.0000000004p+0, 0x1.8000000000001p-48,
     0x0.0000000000018p-1022, 2, -0x0.fffffffffffffp-1022, -0x1.7ffffffffa001p-48},
};

TEST(SolveQuadraticRange, ExtremeCases)
{
    for (const extreme_case& t : extreme_cases) {
        SCOPED_TRACE(std::string(t.why) + ": " + triple(t.a, t.b, t.c));
        const result r = solve(t.a, t.b, t.c);
        ASSERT_EQ(r.count, t.count);
        if (r.count >= 1) {
            EXPECT_EQ(bits(r.x1), bits(t.x1)) << hex(r.x1) << " vs " << hex(t.x1);
        }
        if (r.count == 2) {
            EXPECT_EQ(bits(r.x2), bits(t.x2)) << hex(r.x2) << " vs " << hex(t.x2);
        }
    }
}

// splitmix64: the same sequence on every platform, unlike <random>'s
// distributions.
std::uint64_t next(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

// A random double of either sign with magnitude in [2^-8, 2^8).
double ordinary(std::uint64_t& state)
{
    const std::uint64_t r = next(state);
    const double m = std::ldexp(static_cast<double>(r >> 11), -53) + 0.5;  // [0.5, 1.5)
    const int e = static_cast<int>((r >> 1) % 16) - 8;
    return std::ldexp(r & 1 ? -m : m, e);
}

std::vector<std::vector<double>> ordinary_triples()
{
    std::vector<std::vector<double>> t = {
        {1, -3, 2},    {2, 4, 2},         {1, 0.6, 0.09}, {1, 0, 1},  {-1, 0, 4},
        {1, -1e9, 1},  {3, 1e-7, -2e-8},  {1, 0, 0},      {0, 2, -4}, {0, -2, 0},
        {1, -5, -0.0}, {0.1, 0.3, -1e-9}, {0, 0, 5},
    };
    std::uint64_t state = 20261216;
    for (int i = 0; i < 40; ++i)
        t.push_back({ordinary(state), ordinary(state), ordinary(state)});
    return t;
}

void expect_same(const result& got, const result& want)
{
    ASSERT_EQ(got.count, want.count);
    EXPECT_EQ(bits(got.x1), bits(want.x1)) << hex(got.x1) << " vs " << hex(want.x1);
    EXPECT_EQ(bits(got.x2), bits(want.x2)) << hex(got.x2) << " vs " << hex(want.x2);
}

// Multiplying all three coefficients by 2^k changes nothing in the contract's
// arithmetic, so the roots must come back bit for bit, however far out.
void expect_scaling_keeps_the_roots(const std::vector<double>& t)
{
    const result base = solve(t[0], t[1], t[2]);
    for (int k = -1100; k <= 1100; ++k) {
        if (!(scales_exactly(t[0], k) && scales_exactly(t[1], k) && scales_exactly(t[2], k)))
            continue;
        const double a = std::ldexp(t[0], k), b = std::ldexp(t[1], k), c = std::ldexp(t[2], k);
        SCOPED_TRACE("k = " + std::to_string(k) + ": " + triple(a, b, c));
        expect_same(solve(a, b, c), base);
        if (testing::Test::HasFailure())
            return;
    }
}

TEST(SolveQuadraticRange, ScalingAllCoefficientsKeepsTheRoots)
{
    for (const std::vector<double>& t : ordinary_triples()) {
        expect_scaling_keeps_the_roots(t);
        if (testing::Test::HasFailure())
            return;
    }
}

// A subnormal root, too, comes from one rounding of the same quotient on every
// path: the direct one, the plain one for moderate coefficients and the wide
// one, whichever the scaling selects.
TEST(SolveQuadraticRange, ScalingKeepsSubnormalRoots)
{
    const std::vector<std::vector<double>> triples = {
        {1, 1e200, 1e-120},
        {0x1.0000000004p+0, 0x1.8000000000001p-48, 0x0.0000000000018p-1022},
        {1, -3, 0x0.fffffffffffffp-1022},
        {0x1.8p-3, 0x1.3p+100, -0x1.5p-940},
    };
    for (const std::vector<double>& t : triples) {
        expect_scaling_keeps_the_roots(t);
        if (testing::Test::HasFailure())
            return;
    }
}

// x = 2^m y turns the equation into (a 4^m) y^2 + (b 2^m) y + c = 0, whose
// roots are exactly 2^-m times the old ones wherever those stay normal.
TEST(SolveQuadraticRange, SubstitutionScalesTheRoots)
{
    const auto check = [](double got, double root, int m) {
        const double want = std::ldexp(root, -m);
        const double mag = std::fabs(want);
        if (root == 0.0 || std::isinf(want) || mag >= DBL_MIN) {
            EXPECT_EQ(bits(got), bits(want)) << hex(got) << " vs " << hex(want);
        }
    };
    for (const std::vector<double>& t : ordinary_triples()) {
        const result base = solve(t[0], t[1], t[2]);
        for (int m = -1100; m <= 1100; ++m) {
            if (!(scales_exactly(t[0], 2 * m) && scales_exactly(t[1], m)))
                continue;
            const double a = std::ldexp(t[0], 2 * m), b = std::ldexp(t[1], m), c = t[2];
            SCOPED_TRACE("m = " + std::to_string(m) + ": " + triple(a, b, c));
            const result r = solve(a, b, c);
            ASSERT_EQ(r.count, base.count);
            if (r.count >= 1)
                check(r.x1, base.x1, m);
            if (r.count == 2)
                check(r.x2, base.x2, m);
            if (testing::Test::HasFailure())
                return;
        }
    }
}

}  // namespace
