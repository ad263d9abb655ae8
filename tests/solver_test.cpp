#include "kvadratna/quadratic.h"

#include "float_bits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

const double inf = std::numeric_limits<double>::infinity();

struct exact_case {
    const char* why;
    double a, b, c;
    int count;
    double x1, x2;  // compared bit for bit, sign of zero included
};

// Every row's roots are what the contract's roundings give, so the
// expectation is the bits.
const exact_case exact_cases[] = {
    // Linear and degenerate equations.
    {"linear", 0, 2, -4, 1, 2, 0},
    {"0 = 5 has no solution", 0, 0, 5, 0, 0, 0},
    {"0 = 0 is reported as no solution too", 0, 0, 0, 0, 0, 0},
    {"linear, -c/b with c = 0 is -0", 0, 2, 0, 1, -0.0, 0},
    {"linear, -c/b with b < 0 is +0", 0, -2, 0, 1, 0.0, 0},

    // Two roots; x1 is the one taken with +sqrt(D).
    {"two roots", 1, -3, 2, 2, 2, 1},
    {"a < 0 puts the smaller root in x1", -1, 0, 4, 2, -2, 2},
    {"a < 0, b > 0", -1, 3, -2, 2, 1, 2},
    {"b > 0", 1, 3, 2, 2, -1, -2},
    {"c = 0 gives an exact zero root", 1, -5, 0, 2, 5, 0},
    {"c = -0 keeps its sign through 2c/t", -1, -5, -0.0, 2, -5, -0.0},
    // With b = 0 the roots are +-sqrt(D) / 2a, exact negatives of each other;
    // 2c / t would give 2 / fl(sqrt(2)) for x2, a unit off.
    {"b = 0 gives roots of opposite sign", 1, 0, -2, 2, 0x1.6a09e667f3bcdp+0, -0x1.6a09e667f3bcdp+0},
    {"b = -0 gives the same roots", 1, -0.0, -2, 2, 0x1.6a09e667f3bcdp+0, -0x1.6a09e667f3bcdp+0},

    // D == 0 exactly.
    {"double root", 2, 4, 2, 1, -1, 0},
    {"double root at 0 is -0", 1, 0, 0, 1, -0.0, 0},
    // Fused into fma(b, b, -(4a)c), D would be 0.36 - fl(0.36)'s error, not
    // 0, and the user would be told of no real root at all. The solver keeps
    // b*b and (4a)c apart for its range test, which leaves a compiler nothing
    // to fuse today, so this row states the answer rather than catches the
    // flag; the build forbids contraction for the code that could be fused.
    {"rounded discriminant, no fused multiply-add", 1, 0.6, 0.09, 1, -0.3, 0},

    // D < 0.
    {"no real root", 1, 0, 1, 0, 0, 0},

    // The textbook x2 = (1e9 - sqrt(1e18 - 4)) / 2 cancels to exactly 0.
    {"cancelling root from the product of the roots", 1, -1e9, 1, 2, 1e9, 1e-9},

    // Infinite coefficients follow IEEE 754 through the same steps.
    {"inf * 0 makes D NaN", inf, 0, 0, 0, 0, 0},
    {"inf - inf makes D NaN", inf, inf, inf, 0, 0, 0},
    {"D = 1 - inf < 0", inf, 1, 1, 0, 0, 0},
    {"infinite b: roots 0 and -inf", 1, inf, 0, 2, -0.0, -inf},
    {"linear with infinite b", 0, inf, 1, 1, -0.0, 0},
};

TEST(SolveQuadratic, ExactCases)
{
    for (const exact_case& t : exact_cases) {
        SCOPED_TRACE(std::string(t.why) + ": " + triple(t.a, t.b, t.c));
        double x1 = sentinel(), x2 = sentinel();
        const int count = solve_quadratic(t.a, t.b, t.c, &x1, &x2);
        ASSERT_EQ(count, t.count);
        // Slots beyond the count are never written.
        EXPECT_EQ(bits(x1), count >= 1 ? bits(t.x1) : bits(sentinel())) << hex(x1);
        EXPECT_EQ(bits(x2), count == 2 ? bits(t.x2) : bits(sentinel())) << hex(x2);
    }
}

struct accuracy_case {
    double a, b, c;
    double x1, x2;  // the true roots of these doubles, correctly rounded
};

// Equations whose roots lie orders of magnitude apart, so that the textbook's
// -b -+ sqrt(D) loses most or all digits of the smaller one (by 10^6 to 10^18
// units in the last place for these rows). The expected roots were computed
// from the exact coefficients in 80-digit decimal arithmetic.
const accuracy_case accuracy_cases[] = {
    {1, -1e9, 1, 0x1.dcd65p+29, 0x1.12e0be826d695p-30},
    {1, 1e8, 3, -0x1.01b2b29a4692dp-25, -0x1.7d783fffffffep+26},
    {2.5, -7.25e6, 0.1, 0x1.6200fffffffe2p+21, 0x1.d9ed6bc6645fcp-27},
    {-3, 1e7, 7, -0x1.77cf4476513f3p-21, 0x1.96e6aaaaab08ap+21},
    {1e-3, 1e4, 1e-3, -0x1.ad7f29abcaf94p-24, -0x1.312cfffffffcap+23},
    {0.1, 0.3, -1e-9, 0x1.ca213d7b8167bp-29, -0x1.800000072884fp+1},
};

std::uint64_t ulps_apart(double x, double y)
{
    if (std::signbit(x) != std::signbit(y))
        return UINT64_MAX;
    const std::uint64_t u = bits(std::fabs(x)), v = bits(std::fabs(y));
    return u > v ? u - v : v - u;
}

TEST(SolveQuadratic, BothRootsAccurateWhenTheyLieFarApart)
{
    for (const accuracy_case& t : accuracy_cases) {
        SCOPED_TRACE(triple(t.a, t.b, t.c));
        double x1 = 0, x2 = 0;
        ASSERT_EQ(solve_quadratic(t.a, t.b, t.c, &x1, &x2), 2);
        EXPECT_LE(ulps_apart(x1, t.x1), 1u) << hex(x1) << " vs " << hex(t.x1);
        EXPECT_LE(ulps_apart(x2, t.x2), 1u) << hex(x2) << " vs " << hex(t.x2);
    }
}

// -ffast-math at link time installs a start-up routine that flushes subnormal
// results to zero; compile flags alone cannot undo that.
TEST(FloatingPointEnvironment, KeepsSubnormals)
{
    volatile double tiny = DBL_MIN;
    EXPECT_NE(tiny / 4.0, 0.0);
}

}  // namespace
