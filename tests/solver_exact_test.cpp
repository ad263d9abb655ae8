// solve_quadratic_exact on equations whose exact answers are known, and its
// fast path held against the exact module on many hard random equations.

#include "kvadratna/quadratic.h"

#include "cpu_features.h"
#include "equations.h"
#include "exact.h"
#include "float_bits.h"
#include "quadratic_fast.h"

#include <gtest/gtest.h>


#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

struct arithmetic {
    const char* name;
    int (*fast)(double, double, double, double*, double*);
};

// The fast path on each arithmetic this CPU and build have.
std::vector<arithmetic> arithmetics_here()
{
    std::vector<arithmetic> here = {{"plain", kvadratna::fast::solve_binary_plain}};
    if (kvadratna::fast::fused_available())
        here.push_back({"fused", kvadratna::fast::solve_binary_fused});
    return here;
}

struct exact_case {
    const char* why;
    double a, b, c;
    int count;
    double x1, x2;  // compared bit for bit, sign of zero included
};

// Roots chosen first, or worked out in exact rational arithmetic from the
// coefficients and rounded once (the rows say how).
const exact_case exact_cases[] = {
    // Two doubles as roots, so the coefficients are exact: D = 2^-102.
    {"roots 1 and 1 + 2^-51", 1, -0x1.0000000000001p+1, 0x1.0000000000002p+0, 2, 0x1.0000000000002p+0, 1},
    {"roots 1 and -(1 + 2^-52)", 1, 0x1p-52, -0x1.0000000000001p+0, 2, 1, -0x1.0000000000001p+0},
    {"a < 0 puts the smaller root in x1", -1, 3, -2, 2, 1, 2},
    {"b > 0", 1, 3, 2, 2, -1, -2},
    // The nearer root is 1e-9 + 1e-27 + ..., and 1e-9 lies 0.30 units in the
    // last place below the double nearest it, the root 0.005 units further
    // up: still that double. The farther root is within 1e-9 of 1e9.
    {"1, -1e9, 1", 1, -1e9, 1, 2, 1e9, 1e-9},
    // Kahan's: the rounded D is 0, the exact one 121/16, so the roots are
    // (189812534 +- 11/4) / 189812531.25, rounded.
    {"Kahan's example, exact D > 0", 94906265.625, -189812534, 94906268.375, 2, 0x1.0000007c73673p+0, 1},
    // F(78) x^2 - 2 F(77) x + F(76): D = 4 by Cassini's identity, roots
    // (F(77) +- 1) / F(78), two units apart; the same scaled by 2^k, which the
    // exact module answers where the fast path's window ends.
    {"Fibonacci, D = 4", 0x1.fc6e116668e68p+52, -0x1.3a3a1c2360515p+53, 0x1.8467ea86112a6p+51, 2,
     0x1.3c6ef372fe951p-1, 0x1.3c6ef372fe94fp-1},
    {"Fibonacci times 2^-1000", 0x1.fc6e116668e68p-948, -0x1.3a3a1c2360515p-947, 0x1.8467ea86112a6p-949, 2,
     0x1.3c6ef372fe951p-1, 0x1.3c6ef372fe94fp-1},
    {"Fibonacci times 2^-300", 0x1.fc6e116668e68p-248, -0x1.3a3a1c2360515p-247, 0x1.8467ea86112a6p-249, 2,
     0x1.3c6ef372fe951p-1, 0x1.3c6ef372fe94fp-1},
    {"Fibonacci times 2^300", 0x1.fc6e116668e68p+352, -0x1.3a3a1c2360515p+353, 0x1.8467ea86112a6p+351, 2,
     0x1.3c6ef372fe951p-1, 0x1.3c6ef372fe94fp-1},
    {"Fibonacci times 2^970", 0x1.fc6e116668e68p+1022, -0x1.3a3a1c2360515p+1023, 0x1.8467ea86112a6p+1021, 2,
     0x1.3c6ef372fe951p-1, 0x1.3c6ef372fe94fp-1},
    // F(77) x^2 - 2 F(76) x + F(75): D = -4 by the same identity.
    {"Fibonacci, D = -4", 0x1.3a3a1c2360515p+52, -0x1.8467ea86112a6p+52, 0x1.e0189b815ef08p+50, 0, 0, 0},
    // The rounded D is 0 (a double root for solve_quadratic), the exact one
    // 0.36 - 0.36000000000000004 < 0.
    {"1, 0.6, 0.09 has no real root", 1, 0.6, 0.09, 0, 0, 0},

    // Near-double roots whose second root lies within 2^-75 of a rounding
    // boundary, closer than the fast path's approximation can tell: a fast
    // path that trusted it would round them a unit off (found by search;
    // the roots are the exact model's).
    {"a near-double root beside a boundary", 0x1.1be0a3f135fdep+3, -0x1.2e7297b20a48ap+7, 0x1.423b8777d3538p+9, 2,
     0x1.10bf1a597c3bp+3, 0x1.10bf19c81a0cbp+3},
    {"another, b > 0", 0x1.312014830ff7p+2, 0x1.2b3bcc2faeb7ep+5, 0x1.2574a389f0dc2p+6, 2, -0x1.f61d198cfc053p+1,
     -0x1.f61d1b552c519p+1},
    // And one where the plain path's approximation lies across the boundary
    // from the root: only the 2^-72 beside it, which the error bound asks
    // for, sends it to the exact module (found by search against a fast
    // path that allowed 2^-80).
    {"a near-double root the approximation puts across a boundary", 0x1.180cbab604a33p+2, 0x1.a35bf1a72406ap+4,
     0x1.39fbd451976cdp+5, 2, -0x1.7f589357196c9p+1, -0x1.7f5894b9df8b7p+1},
    {"the same moved out of the window, x = 2^300 y", 0x1.180cbab604a33p-598, 0x1.a35bf1a72406ap-296,
     0x1.39fbd451976cdp+5, 2, -0x1.7f589357196c9p+301, -0x1.7f5894b9df8b7p+301},

    // D == 0 exactly: one root, -b / 2a rounded once (1/3 here).
    {"double root", 2, 4, 2, 1, -1, 0},
    {"double root 1/3", 9, -6, 1, 1, 0x1.5555555555555p-2, 0},

    // b == 0: the roots are +-sqrt(-c/a), x1 the one with +sqrt(D).
    {"b = 0", 1, 0, -2, 2, 0x1.6a09e667f3bcdp+0, -0x1.6a09e667f3bcdp+0},
    {"b = -0", 1, -0.0, -2, 2, 0x1.6a09e667f3bcdp+0, -0x1.6a09e667f3bcdp+0},
    {"b = 0, a < 0", -1, 0, 4, 2, -2, 2},
    {"b = 0, no real root", 1, 0, 1, 0, 0, 0},

    // Exact zero roots are +0.0, whatever the signs of the zeros given.
    {"c = 0, b < 0", 1, -5, 0, 2, 5, 0.0},
    {"c = 0, b > 0", 1, 5, 0, 2, 0.0, -5},
    {"c = -0, a < 0", -1, -5, -0.0, 2, -5, 0.0},
    {"double root at 0 is +0", 1, 0, 0, 1, 0.0, 0},
    {"double root at 0 from -0 coefficients", -1, -0.0, -0.0, 1, 0.0, 0},

    // Linear and degenerate.
    {"linear, -c/b rounded once", 0, 3, -1, 1, 0x1.5555555555555p-2, 0},
    {"linear, root 0 is +0", 0, 2, 0, 1, 0.0, 0},
    {"linear, root 0 from -0 coefficients", -0.0, -2, -0.0, 1, 0.0, 0},
    {"linear, root beyond the range", 0, 1e-300, 1e300, 1, -inf, 0},
    {"0 = 5 has no solution", 0, 0, 5, 0, 0, 0},
    {"0 = 0 is reported as no solution too", 0, 0, 0, 0, 0, 0},

    // Far from 1, where the exact module answers; rounded from the exact
    // rationals.
    {"subnormal coefficients, roots 3 and 1", 0x1p-1074, -0x1p-1072, 0x1.8p-1073, 2, 3, 1},
    {"a near 1e-300, c near 1e300", 1e-300, 1, -1e300, 2, 0x1.d88158243dbc7p+995, -0x1.35423a49131c0p+997},
    {"a root beyond the range is inf", 1e-300, -1e300, 1, 2, inf, 0x1.56e1fc2f8f359p-997},
    {"b*b overflows, the roots do not", 1, 1e200, 1, 2, -0x1.87e92154ef7acp-665, -0x1.4e718d7d7625ap+664},
    {"4ac overflows", 1e200, 3e200, 1e200, 2, -0x1.8722191a02d61p-2, -0x1.4f1bbcdcbfa54p+1},

    // Roots beside DBL_MIN, below which the subnormals are coarser than 53
    // bits: a root of the scaled equation, rounded to 53 bits and then scaled
    // back, would be rounded twice. Offsets are the root's distance from
    // DBL_MIN in units of 2^-1074, and the roots are rounded from the exact
    // rationals. The first four are ties once rounded to 53 bits, which the
    // correction beside the rescaled root breaks.
    {"0.53 below DBL_MIN: the largest subnormal", 0x1.50d7d125e9a99p+1022, -0x1.21fe290cc596cp+2,
     0x1.9b9069869658bp-1021, 2, 0x1.38c9b136ae8d1p-1021, 0x0.fffffffffffffp-1022},
    {"the same with x -> -x", 0x1.50d7d125e9a99p+1022, 0x1.21fe290cc596cp+2, 0x1.9b9069869658bp-1021, 2,
     -0x0.fffffffffffffp-1022, -0x1.38c9b136ae8d1p-1021},
    {"0.66 below DBL_MIN", 0x1.2265b1f236eb0p+1022, -0x1.00aa323396b81p+9, 0x1.0018ff5a9d9c9p-1013, 2,
     0x1.c386bbc204f8bp-1014, 0x0.fffffffffffffp-1022},
    {"0.30 below DBL_MIN: DBL_MIN", 0x1.5c6e433abc682p+1022, -0x1.3b7d3e51eb310p+10, 0x1.3b2622c11c81ep-1012, 2,
     0x1.cf1822f56e6e7p-1013, 0x1p-1022},
    {"0.31 above DBL_MIN", 0x1.795b929405e69p+1022, -0x1.2ef2cca6b1a74p+16, 0x1.2ef1534b1f134p-1006, 2,
     0x1.9b0892206bdf4p-1007, 0x1p-1022},
    {"2.85 below DBL_MIN: a subnormal the scaled root gives exactly", 0x1.797d76c89b9b4p+1022,
     -0x1.4652c2ff196b8p+5, 0x1.3a86d748d48e7p-1017, 2, 0x1.aa99e06b31712p-1018, 0x0.ffffffffffffdp-1022},
    {"+-0.68 below DBL_MIN, b a subnormal far below the window", 0x1.7a97c644f5886p+1022, 0x0.0000000000015p-1022,
     -0x1.7a97c644f5884p-1022, 2, 0x0.fffffffffffffp-1022, -0x0.fffffffffffffp-1022},
    {"linear, 0.59 below DBL_MIN", 0, 0x1.b0c11fde288d8p+53, -0x1.b0c11fde288d7p-969, 1, 0x0.fffffffffffffp-1022, 0},
    // The second near-double row above with x = 2^-1026 y and all three
    // times 2^-1032: its roots among the subnormals, rounded there from the
    // rescaled equation's, where the boundary they hug at 53 bits is no
    // boundary at all.
    {"near-double roots among the subnormals", 0x1.1be0a3f135fdep+1023, -0x1.2e7297b20a48ap+1,
     0x1.423b8777d3538p-1023, 2, 0x0.885f8d2cbe1d8p-1022, 0x0.885f8ce40d065p-1022},
    // A root whose scaled value has 53 bits of its own, below 2^-22 where
    // x = 2^-1003 y brings it back: scaled by 2^-1000 first it would be
    // rounded twice, a unit above the root (the roots are the exact
    // model's).
    {"a full-precision scaled root among the subnormals", -0x1.34bed72d7bbd3p+1021, -0x1.cdbf93145b33dp+69,
     -0x1.ad4714ddee8ccp-986, 2, -0x1.7edd396a540c5p-952, -0x0.0000000076ffbp-1022},
    {"c = 0, 0.56 below DBL_MIN", 0x1.cb1855f25cbc0p+52, -0x1.cb1855f25cbbfp-970, 0, 2, 0x0.fffffffffffffp-1022,
     0.0},

    // Far outside the window, where b*b beyond 2^106 |4ac| makes the roots
    // -c/b and -b/a: a quotient halfway between two subnormals is the one
    // place a root can sit beside a boundary, and the root then lies beyond
    // it where ac > 0, short of it where ac < 0. Here -c/b = 5 2^-1075 (and
    // the far root is -b/a, exactly), 2^-1075, and (2^53 - 1) 2^-1075, just
    // below DBL_MIN.
    {"-c/b halfway, ac < 0: the subnormal below", 1, 0x1.8p+21, -0x1.ep-1052, 2, 0x0.0000000000002p-1022,
     -0x1.8p+21},
    {"-c/b halfway, ac > 0: the subnormal beyond", 1, 0x1.8p+21, 0x1.ep-1052, 2, -0x0.0000000000003p-1022,
     -0x1.8p+21},
    {"the same, a < 0", -1, 0x1.8p+21, -0x1.ep-1052, 2, 0x0.0000000000003p-1022, 0x1.8p+21},
    {"-c/b = 2^-1075, ac < 0: +0", 1, 2, -0x1p-1074, 2, 0.0, -2},
    {"-c/b halfway below DBL_MIN, ac < 0", 0x1p-10, 2, -0x1.fffffffffffffp-1022, 2, 0x0.fffffffffffffp-1022,
     -0x1p+11},
    {"-c/b halfway below DBL_MIN, ac > 0", 0x1p-10, 2, 0x1.fffffffffffffp-1022, 2, -0x1p-1022, -0x1p+11},
    // b*b / |4ac| just above 2^106 (the exponents give delta = 110, the
    // least the quotients take) and just below (delta = 109, rescaled):
    // rounded from the exact rationals.
    {"b*b just beyond 2^106 |4ac|: quotients", 0x1.ffffffffffffep-401, 0x1.0000000000001p-345,
     0x1.fffffffffffffp-401, 2, -0x1.ffffffffffffdp-56, -0x1.0000000000002p+55},
    {"the same with ac < 0", 0x1.ffffffffffffep-401, 0x1.0000000000001p-345, -0x1.fffffffffffffp-401, 2,
     0x1.ffffffffffffdp-56, -0x1.0000000000002p+55},
    {"b*b just short of it: rescaled", 0x1.ffffffffffffep-401, 0x1.0000000000001p-346, 0x1.fffffffffffffp-400, 2,
     -0x1.ffffffffffffdp-54, -0x1.0000000000002p+54},
    // Where the bound is needed: -c/b = C/Q lies 2^-106 of itself beyond a
    // boundary (C 2^53 - Q times an odd number is 1), and ac/b^2, at
    // delta = 105, moves the near root back across it: -c/b rounds a unit
    // above the root's double.
    {"delta = 105: -c/b a unit off the root", 0x1.6b96592a55ad1p-454, 0x1.18b8f4d4748a2p-349,
     -0x1.97fe6347dab4ep-349, 2, 0x1.74101231feda7p+0, -0x1.8b4f837174c21p+104},
    // 4|ac| beyond 2^330 b*b: the roots of a x^2 + c = 0 (sqrt(3/4) 2^-1000
    // here), or none. Then the near-double row above moved out of the
    // window by x = 2^300 y, its roots within 2^-75 of a rounding boundary:
    // the fast path gives up on the rescaled equation, whose own exact
    // answer scales back. And roots 2^-54 beyond +-1, where the fast path,
    // which holds a root to the narrower half of a power of two's interval,
    // gives up on a x^2 + c = 0: b, 2^-330 of the roots' size, is dropped
    // for the exact module too, as no boundary lies that near.
    {"4ac dominates: +-sqrt(-c/a)", 0x1.8p+1000, 0x1p-1074, -0x1.2p-1000, 2, 0x1.bb67ae8584caap-1001,
     -0x1.bb67ae8584caap-1001},
    {"4ac dominates, ac > 0: no root", 0x1.8p+1000, -0x1p-1074, 0x1.2p-1000, 0, 0, 0},
    {"a near-double root beside a boundary, rescaled", 0x1.1be0a3f135fdep-597, -0x1.2e7297b20a48ap-293,
     0x1.423b8777d3538p+9, 2, 0x1.10bf1a597c3bp+303, 0x1.10bf19c81a0cbp+303},
    {"+-sqrt(-c/a) 2^-54 beyond +-1", 0x1.ffffffffffffep+300, 0x1.0000000000001p-30, -0x1.fffffffffffffp+300, 2, 1,
     -1},
    {"+-sqrt(-c/a) among the subnormals", 0x1.2p+1023, 0x1p-1074, -0x1.8p-1074, 2, 0x0.0000003c56fbcp-1022,
     -0x0.0000003c56fbcp-1022},
    // Undecided roots whose rescaled exact answer does not scale back
    // exactly: halfway between two subnormals at 53 bits, where the sign of
    // the rescaled polynomial there tells the side (a x^2 + c = 0, found by
    // search); and a subnormal root beside a normal one that hugs a boundary.
    {"+-sqrt(-c/a) halfway between subnormals at 53 bits", 0x1.804fb61ef38c3p+1016, -0x0.0000000000308p-1022,
     -0x0.05261bdf89666p-1022, 2, 0x0.ed0d5d1ff03bfp-1022, -0x0.ed0d5d1ff03bfp-1022},
    {"the same, a < 0", -0x1.bd9b9d433b826p+1019, 0x0.000000000002ep-1022, 0x0.005a4ccbbaa48p-1022, 2,
     -0x0.145f377448affp-1022, 0x0.145f377448affp-1022},
    // Exact ties among subnormals on the rescaled way: 2^1023 x^2 +
    // (2 - j 2^-52) x - j 2^-1074 has the roots -2^-1022 and j 2^-1075,
    // exactly, halfway between two subnormals for odd j, which go to the
    // even one (a zero keeps the root's sign; 2^-1022 - 2^-1075 goes up to
    // DBL_MIN). Negating all three changes no root; negating b negates them.
    {"exact tie j = 1: +0", 0x1p+1023, 0x1.fffffffffffffp+0, -0x1p-1074, 2, 0.0, -0x1p-1022},
    {"exact tie j = 1, a < 0", -0x1p+1023, -0x1.fffffffffffffp+0, 0x1p-1074, 2, -0x1p-1022, 0.0},
    {"exact tie j = 1, x -> -x: -0", 0x1p+1023, -0x1.fffffffffffffp+0, -0x1p-1074, 2, 0x1p-1022, -0.0},
    {"exact tie j = 3: up to 2", 0x1p+1023, 0x1.ffffffffffffdp+0, -0x0.0000000000003p-1022, 2,
     0x0.0000000000002p-1022, -0x1p-1022},
    {"exact tie j = 5: down to 2", 0x1p+1023, 0x1.ffffffffffffbp+0, -0x0.0000000000005p-1022, 2,
     0x0.0000000000002p-1022, -0x1p-1022},
    {"exact tie j = 5, a < 0", -0x1p+1023, -0x1.ffffffffffffbp+0, 0x0.0000000000005p-1022, 2, -0x1p-1022,
     0x0.0000000000002p-1022},
    {"exact tie j = 2^53 - 1: up to DBL_MIN", 0x1p+1023, 0x1p-52, -0x1.fffffffffffffp-1022, 2, 0x1p-1022,
     -0x1p-1022},
    // The same tie with an a of many bits, where the low part of a times
    // the low part of the midpoint's square counts in the sign there: A x^2
    // + b x + c with A odd, of 28 bits here, has the roots j 2^-1075 and
    // -2^80 / A 2^-1075 (tie_with_wide_a below).
    {"exact tie, a of 28 bits", 0x1.4d47492p+1023, 0x1.bfa0f18aa13c7p-27, -0x1.8947de910a271p-1022, 2,
     0x0.c4a3ef4885138p-1022, -0x0.c4a3ef5e02717p-1022},
    // Two roots closer than 2^-50 of each other about one midpoint between
    // subnormals, next to DBL_MIN: ((B - d)/2) y^2 + B y + (B + d)/2 has the
    // roots -1 and -(B + d)/(B - d), here with B = 2^53 - 1 and d = 1 (and
    // 2^53 - 5 and 5), and x = 2^-1023 y, scaled into the range
    // (close_roots_at_a_midpoint below). The roots are the exact model's.
    {"close roots about a midpoint next to DBL_MIN", 0x1.ffffffffffffep+971, -0x1.fffffffffffffp-51, 0x1p-1074, 2,
     0x0.8000000000001p-1022, 0x0.8p-1022},
    {"the same, a < 0 and d = 5", -0x1.ffffffffffff6p+1011, -0x1.ffffffffffffbp-11, -0x0.001p-1022, 2,
     -0x0.8000000000003p-1022, -0x0.8p-1022},
    // -c/b = -2^-1075 exactly, and ac/b^2 = -2^-56 draws the near root
    // inside: rescaled, it is halfway at 53 bits, its correction says which
    // way, and the way is to a zero that keeps the root's sign.
    {"a root 2^-56 short of -2^-1075: -0", -0x1p+1023, 0x1p+4, 0x1p-1071, 2, -0.0, 0x1p-1019},
    {"the same with x -> -x: +0", -0x1p+1023, -0x1p+4, 0x1p-1071, 2, -0x1p-1019, 0.0},
    {"a subnormal root beside an undecided one", 0x1.b2e4905303381p+1023, 0x1.41ad05cac5467p+99,
     -0x1.c5ee9d7af18p-926, 2, 0x0.2d281ebea2eefp-1022, -0x1.7ab5a1ceb914dp-925},
    // The slowest inputs the exact module met before: |a| near the top of
    // the range, b a tiny subnormal, ac < 0; and the largest spread there
    // is, whose far root rounds to -0.0.
    {"slow before: a near 2^1020, b subnormal", 0x1.04b43c63df82cp+1020, -0x0.000000000026ap-1022,
     -0x1.fffffffffffffp+1023, 2, 0x1.fb5c1c2b00917p+1, -0x1.fb5c1c2b00917p+1},
    {"slow before: a near DBL_MAX, b subnormal", 0x1.ffffffffffffep+1023, 0x0.0000002000044p-1022,
     -0x1.3009e6395b2c3p+1019, 2, 0x1.8a8c2eae0270bp-3, -0x1.8a8c2eae0270bp-3},
    {"-DBL_MAX, DBL_MAX, 2^-1074", -0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023, 0x1p-1074, 2, -0.0, 1},

    // Non-finite coefficients: solve_quadratic's answer, in IEEE 754 steps.
    {"inf * 0 makes D NaN", inf, 0, 0, 0, 0, 0},
    {"D = 1 - inf < 0", inf, 1, 1, 0, 0, 0},
    {"infinite b: roots -0 and -inf", 1, inf, 0, 2, -0.0, -inf},
    {"linear with infinite b", 0, inf, 1, 1, -0.0, 0},
    {"NaN c", 1, 2, nan, 0, 0, 0},
};

TEST(SolveQuadraticExact, ExactCases)
{
    for (const exact_case& t : exact_cases) {
        SCOPED_TRACE(std::string(t.why) + ": " + triple(t.a, t.b, t.c));
        double x1 = sentinel(), x2 = sentinel();
        const int count = solve_quadratic_exact(t.a, t.b, t.c, &x1, &x2);
        ASSERT_EQ(count, t.count);
        EXPECT_EQ(bits(x1), count >= 1 ? bits(t.x1) : bits(sentinel())) << hex(x1);
        EXPECT_EQ(bits(x2), count == 2 ? bits(t.x2) : bits(sentinel())) << hex(x2);
        // Each arithmetic's fast path, wherever it decides, gives the same.
        for (const auto fast : {kvadratna::fast::solve_binary_plain, kvadratna::fast::solve_binary_fused}) {
            double f1 = sentinel(), f2 = sentinel();
            const int n = fast(t.a, t.b, t.c, &f1, &f2);
            if (n < 0)
                continue;
            EXPECT_EQ(n, t.count);
            EXPECT_EQ(bits(f1), n >= 1 ? bits(t.x1) : bits(sentinel())) << hex(f1);
            EXPECT_EQ(bits(f2), n == 2 ? bits(t.x2) : bits(sentinel())) << hex(f2);
        }
    }
}

// Where the CPU has FMA the fused arithmetic is taken, and tested; where it
// has none (the tests run once more on such a CPU, where qemu-x86_64 is
// installed), no path may reach an FMA instruction.
TEST(SolveQuadraticExact, FusedArithmeticExactlyWhereTheCpuHasIt)
{
#if defined(__x86_64__) && defined(__GNUC__)
    EXPECT_EQ(kvadratna::fast::fused_available(), cpu_runs_fma());
#elif defined(__aarch64__) || defined(__s390x__)
    EXPECT_TRUE(kvadratna::fast::fused_available());
#else
    EXPECT_FALSE(kvadratna::fast::fused_available());
#endif
}

// An exact tie among the subnormals, found exactly on the fast path, is
// decided there, by the sign of the rescaled polynomial at the tie, not left
// to the exact module: the class above for odd j across the whole range,
// each against the exact module's answer.
TEST(SolveQuadraticExact, ExactTiesAmongSubnormalsAreDecidedOnTheFastPath)
{
    generator g{1};
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t j = g.next() | 1;  // odd, below 2^53
        const double s = i % 2 ? -1.0 : 1.0, t = i % 4 < 2 ? 1.0 : -1.0;
        const double a = s * 0x1p+1023, b = s * t * std::ldexp(static_cast<double>((std::uint64_t{1} << 53) - j), -52);
        const double c = -s * std::ldexp(static_cast<double>(j), -1074);
        SCOPED_TRACE(triple(a, b, c));
        double x1 = sentinel(), x2 = sentinel();
        ASSERT_EQ(kvadratna::exact::solve_binary(a, b, c, &x1, &x2), 2);
        for (const arithmetic& f : arithmetics_here()) {
            SCOPED_TRACE(f.name);
            double f1 = sentinel(), f2 = sentinel();
            ASSERT_EQ(f.fast(a, b, c, &f1, &f2), 2);
            EXPECT_EQ(bits(f1), bits(x1)) << hex(f1) << " vs " << hex(x1);
            EXPECT_EQ(bits(f2), bits(x2)) << hex(f2) << " vs " << hex(x2);
        }
    }
}

TEST(SolveQuadraticExact, LinearWithNaNIsSolveQuadratics)
{
    double x1 = sentinel(), x2 = sentinel();
    ASSERT_EQ(solve_quadratic_exact(0, 1, nan, &x1, &x2), 1);
    EXPECT_TRUE(std::isnan(x1));
    EXPECT_EQ(bits(x2), bits(sentinel()));
}

// The way the fast path takes on each side of each bound it tests: the
// window's edges, delta = 2 e_b - e_a - e_c at 110 and 109 (quotients or
// the rescaled equation) and at -330 and -328 (a x^2 + c = 0 or the
// rescaled equation), with subnormal coefficients too, whose exponents lie
// below the field's.
TEST(SolveQuadraticExact, WaysAtTheBounds)
{
    using kvadratna::fast::route;
    const struct {
        const char* why;
        double a, b, c;
        route way;
    } rows[] = {
        {"all in [2^-256, 2^256)", 0x1.fp+255, 0x1p-256, -1, route::window},
        {"a at 2^256", 0x1p+256, 1, -1, route::scaled},
        {"a just below 2^-256", 0x1.fffffffffffffp-257, 0x1p-256, -0x1p-256, route::scaled},
        {"b = 0 is no window's", 1, 0.0, -1, route::square_root},
        {"b = 0, ac > 0", 1, -0.0, 1, route::no_root},
        {"delta = 110", 0x1.ffffffffffffep-401, 0x1.0000000000001p-345, 0x1.fffffffffffffp-401, route::quotients},
        {"delta = 109", 0x1.ffffffffffffep-401, 0x1.0000000000001p-346, 0x1.fffffffffffffp-400, route::scaled},
        {"delta = -330", 0x1p+400, 0x1.fffffffffffffp+235, -0x1.8p+400, route::square_root},
        {"delta = -330, ac > 0", 0x1p+400, 0x1.fffffffffffffp+235, 0x1.8p+400, route::no_root},
        {"delta = -328", 0x1p+400, 0x1p+236, -0x1.8p+400, route::scaled},
        {"b subnormal, delta = -330", 0x1p-900, 0x1.8p-1073, -0x1p-916, route::square_root},
        {"b subnormal, delta = -328", 0x1p-900, 0x1.8p-1073, -0x1p-918, route::scaled},
        {"c subnormal, delta = 110", 0x1p+600, 0x1p-181, 0x1.4p-1072, route::quotients},
        {"c subnormal, delta = 108", 0x1p+600, 0x1.fffffffffffffp-182, 0x1.4p-1072, route::scaled},
        {"c = 0", 1, 1, 0.0, route::division},
        {"a = 0", 0.0, 1, 1, route::division},
        {"an infinity", 1, std::numeric_limits<double>::infinity(), 1, route::not_finite},
    };
    for (const auto& t : rows) {
        SCOPED_TRACE(std::string(t.why) + ": " + triple(t.a, t.b, t.c));
        EXPECT_EQ(static_cast<int>(kvadratna::fast::route_of(t.a, t.b, t.c)), static_cast<int>(t.way));
    }
}

struct family {
    const char* name;
    double decided_at_least;  // below this share the agreement would say little
    // Ways outside the window that the family must reach, each for at least
    // 5 % of its equations, the share of roots that must be subnormal, and
    // the share that Ziv's test must leave to the second stage.
    std::initializer_list<kvadratna::fast::route> reaches;
    double subnormal_roots;
    double second_stage = 0;
};

TEST(SolveQuadraticExact, FastPathAgreesWithTheExactModule)
{
    using kvadratna::fast::route;
    const family families[] = {
        {"ordinary", 0.999, {}, 0},
        {"near double root", 0.999, {}, 0},
        {"close roots", 0.99, {}, 0},
        {"exact roots", 0.99, {}, 0},
        {"small D", 0.99, {}, 0},
        {"wide", 0.999, {route::scaled, route::quotients, route::square_root}, 0},
        {"whole range", 0.999, {route::scaled, route::quotients, route::square_root, route::no_root}, 0.005},
        {"Lomont's range", 0.999, {route::scaled, route::quotients, route::square_root, route::no_root}, 0.005},
        {"delta beside 110", 0.999, {route::scaled, route::quotients}, 0},
        {"delta beside -330", 0.999, {route::scaled, route::square_root, route::no_root}, 0},
        {"roots beside DBL_MIN", 0.999, {route::scaled, route::quotients, route::square_root}, 0.3},
        {"a near DBL_MAX, b subnormal", 0.999, {route::square_root}, 0},
        {"hard families rescaled", 0.99, {route::scaled}, 0.002},
        {"full-precision roots rescaled into the subnormals", 0.999, {route::scaled}, 0.45},
        {"a root next to a boundary", 0.999, {}, 0, 0.3},
        {"a root next to a boundary, rescaled", 0.999, {route::scaled}, 0, 0.3},
        {"both roots next to a tie, near a double root", 0.999, {}, 0, 0.9},
        // Decided by the second stage, each one: the exact module is no
        // part of the answer here.
        {"exact ties among subnormals, a of 20 to 53 bits", 1.0, {route::scaled}, 0.99, 0.9},
        {"close roots about a midpoint next to DBL_MIN", 1.0, {route::scaled}, 0.99, 0.7},
        {"a root beside a boundary, a of many bits", 1.0, {}, 0, 0.9},
    };
    const std::vector<arithmetic> arithmetics = arithmetics_here();
    constexpr int per_family = 20000;
    for (int f = 0; f < static_cast<int>(std::size(families)); ++f) {
        SCOPED_TRACE(families[f].name);
        generator g{static_cast<std::uint64_t>(f) * 7919u + 1u};
        std::vector<int> decided(arithmetics.size());
        int ways[7] = {}, roots = 0, subnormal = 0, first_undecided = 0;
        for (int i = 0; i < per_family; ++i) {
            const equation e = hard_equation(f, g);
            ++ways[static_cast<int>(kvadratna::fast::route_of(e.a, e.b, e.c))];
            double x1 = sentinel(), x2 = sentinel();
            const int m = kvadratna::exact::solve_binary(e.a, e.b, e.c, &x1, &x2);
            for (const double x : {x1, x2})
                if (!(bits(x) == bits(sentinel()))) {
                    ++roots;
                    subnormal += x != 0.0 && std::fabs(x) < DBL_MIN;
                }
            for (std::size_t k = 0; k < arithmetics.size(); ++k) {
                SCOPED_TRACE(arithmetics[k].name);
                double f1 = sentinel(), f2 = sentinel();
                const int n = arithmetics[k].fast(e.a, e.b, e.c, &f1, &f2);
                if (n < 0) {
                    ASSERT_EQ(bits(f1), bits(sentinel())) << triple(e.a, e.b, e.c);
                    ASSERT_EQ(bits(f2), bits(sentinel())) << triple(e.a, e.b, e.c);
                    continue;
                }
                ++decided[k];
                ASSERT_EQ(n, m) << triple(e.a, e.b, e.c);
                ASSERT_EQ(bits(f1), bits(x1)) << triple(e.a, e.b, e.c) << ": " << hex(f1) << " vs " << hex(x1);
                ASSERT_EQ(bits(f2), bits(x2)) << triple(e.a, e.b, e.c) << ": " << hex(f2) << " vs " << hex(x2);
            }
            {
                double y1 = sentinel(), y2 = sentinel();
                first_undecided += kvadratna::fast::solve_binary_first_stage(e.a, e.b, e.c, &y1, &y2) < 0;
            }
            // And the whole function, the exact module behind the fast path.
            double q1 = sentinel(), q2 = sentinel();
            ASSERT_EQ(solve_quadratic_exact(e.a, e.b, e.c, &q1, &q2), m) << triple(e.a, e.b, e.c);
            ASSERT_EQ(bits(q1), bits(x1)) << triple(e.a, e.b, e.c) << ": " << hex(q1) << " vs " << hex(x1);
            ASSERT_EQ(bits(q2), bits(x2)) << triple(e.a, e.b, e.c) << ": " << hex(q2) << " vs " << hex(x2);
        }
        for (std::size_t k = 0; k < arithmetics.size(); ++k)
            EXPECT_GE(decided[k], families[f].decided_at_least * per_family) << arithmetics[k].name;
        for (const route r : families[f].reaches)
            EXPECT_GE(ways[static_cast<int>(r)], per_family / 20) << "route " << static_cast<int>(r);
        EXPECT_GE(subnormal, families[f].subnormal_roots * roots);
        EXPECT_GE(first_undecided, families[f].second_stage * per_family);
    }
}

}  // namespace
