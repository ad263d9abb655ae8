#ifndef KVADRATNA_TESTS_SUPPORT_EQUATIONS_H
#define KVADRATNA_TESTS_SUPPORT_EQUATIONS_H

// Equations for the exact solver's tests, fuzz targets and benchmark: random
// ones from a generator that gives the same numbers on every platform, and
// families built where its fast path is most likely to be wrong or slow.

#include "float_bits.h"

#include <cmath>
#include <cstdint>

// Random numbers, the same on every platform: a linear congruential
// generator's top 53 bits.
struct generator {
    std::uint64_t state;
    std::uint64_t next()
    {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state >> 11;
    }
    double uniform() { return (static_cast<double>(next()) * 0x1p-53 - 0.5) * 20.0; }  // (-10, 10)
    double unit() { return static_cast<double>(next()) * 0x1p-53; }                    // [0, 1)
    int small(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

struct equation {
    double a, b, c;
};

// A double of random sign and significand, its exponent uniform in [lo, hi]
// (rounded into the subnormals below -1022).
inline double random_double(generator& g, int lo, int hi)
{
    const double m = 1.0 + static_cast<double>(g.next() >> 1) * 0x1p-52;
    const double x = std::ldexp(m, lo + g.small(hi - lo + 1));
    return g.small(2) ? -x : x;
}

// A double within four units of |r|, r nonzero, of either sign; never 0.
inline double near(generator& g, double r)
{
    int k = g.small(9) - 4;
    if (bits(std::fabs(r)) < 5 && k < 0)
        k = -k;
    const double x = units_off(std::fabs(r), k);
    return g.small(2) ? -x : x;
}

// (x y - e) / 2^55 for x, y below 2^54, where x y = e modulo 2^55, |e| small:
// the product in 32-bit halves, as no portable type holds 108 bits.
inline std::uint64_t product_less_shifted(std::uint64_t x, std::uint64_t y, std::int64_t e)
{
    const std::uint64_t m = 0xffffffffu;
    const std::uint64_t ll = (x & m) * (y & m), lh = (x & m) * (y >> 32), hl = (x >> 32) * (y & m);
    const std::uint64_t mid = (ll >> 32) + (lh & m) + (hl & m);
    std::uint64_t hi = (x >> 32) * (y >> 32) + (lh >> 32) + (hl >> 32) + (mid >> 32);
    std::uint64_t lo = (mid << 32) | (ll & m);
    const std::uint64_t d = static_cast<std::uint64_t>(e);
    hi -= (e < 0 ? ~std::uint64_t{0} : 0) + (lo < d);  // lo - d, the borrow and e's sign carried
    lo -= d;
    return hi << 9 | lo >> 55;
}

// An exact tie among the subnormals with an a of n bits, 20 <= n <= 53:
// A 2^k (x - j 2^-1075)(x + 2^(n+52-1075) / A) for A odd of n bits and
// j odd, nearest 2^(n+52) / A, has b = (2^(n+52) - A j) 2^(k-1075) and
// c = -j 2^(k+n+52-2150), exact doubles where k = 1024 - n, a in
// [2^1023, 2^1024): the root j 2^-1075 lies halfway between two subnormals.
inline equation tie_with_wide_a(generator& g)
{
    for (;;) {
        const int n = 20 + g.small(34);
        const std::uint64_t top = std::uint64_t{1} << (n - 1);
        const std::uint64_t A = top | (g.next() & (top - 1)) | 1;
        // q = floor(2^(n+52) / A) < 2^53 and its remainder, bit by bit, as
        // no portable type holds 2^105.
        std::uint64_t q = 0, rem = 0;
        for (int bit = n + 52; bit >= 0; --bit) {
            rem = 2 * rem + (bit == n + 52);
            q = 2 * q;
            if (rem >= A) {
                rem -= A;
                q |= 1;
            }
        }
        // j odd beside q, and E = 2^(n+52) - A j within a double's reach.
        const std::int64_t step = q % 2 ? 0 : (g.small(2) ? 1 : -1);
        const std::uint64_t j = q + static_cast<std::uint64_t>(step);
        const double E = static_cast<double>(static_cast<std::int64_t>(rem) - step * static_cast<std::int64_t>(A));
        if (j < std::uint64_t{1} << 52 || j >= std::uint64_t{1} << 53 || std::fabs(E) >= 0x1p53)
            continue;
        const int k = 1024 - n;
        const double s = g.small(2) ? -1.0 : 1.0, t = g.small(2) ? -1.0 : 1.0;
        return {s * std::ldexp(static_cast<double>(A), k), s * t * std::ldexp(E, k - 1075),
                -s * std::ldexp(static_cast<double>(j), -1074)};
    }
}

// Two roots within 2^-50 of each other about a midpoint between subnormals
// next to DBL_MIN: ((B - d)/2) y^2 + B y + (B + d)/2, B = 2^53 - 1 - 2i odd
// and d odd, has the roots -1 and -(B + d)/(B - d), 2d/B apart; x = 2^-1023 y
// puts the second d/2 units of 2^-1074, times 1 + 2^-52 (i + d) or so,
// beyond 2^-1023, and one common 2^(-1074 - z), z up to c's trailing zeros,
// makes every coefficient a double.
inline equation close_roots_at_a_midpoint(generator& g)
{
    const std::uint64_t B = (std::uint64_t{1} << 53) - 1 - 2 * (g.next() >> (13 + g.small(40)));
    const std::uint64_t d = 1 + 2 * static_cast<std::uint64_t>(g.small(4));
    const std::uint64_t C = (B + d) / 2;
    int zeros = 0;
    while ((C >> zeros) % 2 == 0)
        ++zeros;
    const int sh = -1074 - g.small(zeros + 1);
    const double s = g.small(2) ? -1.0 : 1.0, t = g.small(2) ? -1.0 : 1.0;
    return {s * std::ldexp(static_cast<double>((B - d) / 2), 2046 + sh),
            s * t * std::ldexp(static_cast<double>(B), 1023 + sh), s * std::ldexp(static_cast<double>(C), sh)};
}

// A root within about 2^-104 of a boundary between doubles, a unit and a
// half from the other root, with an a of many bits: ((B - d)/2) y^2 + B y +
// (B + d)/2 has the roots -1 and -1 - 2d/(B - d), and B - d, the even
// number nearest d 2^54 / o for odd o = 2k + 1 > 2d, puts the second
// (k + 1/2) 2^-52 below -1, halfway between two doubles, to 2^-53 of that.
// Then x = 2^e y, a common power of two, and either sign.
inline equation root_beside_a_boundary_wide_a(generator& g)
{
    const int k = 1 + g.small(7), d = 1 + g.small(k);
    const double t = std::ldexp(static_cast<double>(d), 54) / (2 * k + 1);
    const std::uint64_t even = 2 * static_cast<std::uint64_t>(std::nearbyint(t / 2));
    const std::uint64_t B = even + static_cast<std::uint64_t>(d);
    const int e = g.small(41) - 20, s = -53 - g.small(3);
    const double sign = g.small(2) ? -1.0 : 1.0, flip = g.small(2) ? -1.0 : 1.0;
    return {sign * std::ldexp(static_cast<double>(even / 2), s - 2 * e),
            sign * flip * std::ldexp(static_cast<double>(B), s - e),
            sign * std::ldexp(static_cast<double>(even / 2 + static_cast<std::uint64_t>(d)), s)};
}

// The families where the fast path is most likely to be wrong: D of either
// sign within a few units of b*b, roots a few units apart, roots that are
// doubles (exact remainders, powers of two), D decided by its low parts, and
// coefficients far apart in magnitude; then outside the window, where the
// fast path rescales the equation or takes its dominant terms: the whole
// range, each dominance bound from both sides, roots among the subnormals
// from each way, and the hard families moved out of the window.
inline equation hard_equation(int family, generator& g)
{
    switch (family) {
    case 0:
        return {g.uniform(), g.uniform(), g.uniform()};
    case 1: {  // a (x - r)^2, c moved a few units
        const double a = g.uniform(), r = g.uniform();
        return {a, -2.0 * a * r, units_off(a * r * r, g.small(9) - 4)};
    }
    case 2: {  // roots r and r + k units, products rounded
        const double r = std::ldexp(g.uniform(), g.small(80) - 40), q = units_off(r, g.small(16) + 1);
        const double a = units_off(1.0, g.small(5));
        return {a, -a * (r + q), units_off(a * (r * q), g.small(3) - 1)};
    }
    case 3: {  // a (x - p)(x - q) with small dyadic roots: exact
        const double p = (g.small(2001) - 1000) / std::ldexp(1.0, g.small(8));
        const double q = (g.small(2001) - 1000) / std::ldexp(1.0, g.small(8));
        const double a = g.small(18) - 9 + (g.small(2) ? 0.5 : 0.0);
        return {a == 0.0 ? 1.0 : a, -(a == 0.0 ? 1.0 : a) * (p + q), (a == 0.0 ? 1.0 : a) * p * q};
    }
    case 4: {  // b*b - 4ac < 2^-10 (b*b) with 53-bit coefficients
        const double a = g.uniform(), b = g.uniform();
        const double c = b * b / (4.0 * a) * (1.0 + std::ldexp(g.uniform(), -14 - g.small(40)));
        return {a, b, c};
    }
    case 5: {  // magnitudes from 2^-350 to 2^350
        const auto coefficient = [&g] { return std::ldexp(g.uniform(), g.small(701) - 350); };
        const double a = coefficient(), b = coefficient();
        return {a, b, coefficient()};
    }
    case 6: {  // the whole range, every exponent field alike, subnormals included
        const auto coefficient = [&g] { return random_double(g, -1074, 1023); };
        const double a = coefficient(), b = coefficient();
        return {a, b, coefficient()};
    }
    case 7: {  // Lomont's range carried to binary64: the normal exponents
        const auto coefficient = [&g] { return random_double(g, -1022, 1022); };
        const double a = coefficient(), b = coefficient();
        return {a, b, coefficient()};
    }
    case 8:     // delta = 2 e_b - e_a - e_c beside 110, where the quotients
    case 9: {   // begin, or beside -330, where a x^2 + c = 0 takes over
        const int delta = (family == 8 ? 110 : -330) + g.small(9) - 4;
        for (;;) {
            const int ea = g.small(2045) - 1022, eb = g.small(2045) - 1022, ec = 2 * eb - delta - ea;
            if (ec >= -1022 && ec <= 1022)
                return {random_double(g, ea, ea), random_double(g, eb, eb), random_double(g, ec, ec)};
        }
    }
    case 10: {  // roots beside DBL_MIN and among the subnormals, from each way
        const double r = std::ldexp(1.0 + static_cast<double>(g.next() >> 1) * 0x1p-52, -1022 - g.small(52));
        switch (g.small(3)) {
        case 0: {  // -c/b, b*b far beyond 4ac
            const double b = random_double(g, 0, 1000), a = random_double(g, -1074, -200);
            return {a, b, near(g, -b * r)};
        }
        case 1: {  // a (x - r)(x - s), s within 2^+-100 of r: rescaled
            const double s = std::ldexp(near(g, r), g.small(100)), a = random_double(g, 1000, 1023);
            return {a, -a * (r + s), (a * r) * s};
        }
        default: {  // a x^2 + b x - a r^2, b tiny beside it, r down to 2^-1045
            const double a = random_double(g, 1020, 1023), t = std::ldexp(r, g.small(30));
            return {a, g.small(2) ? 0.0 : random_double(g, -1074, -1060), -a * t * t};
        }
        }
    }
    case 11: {  // slow before: |a| near the top, b a tiny subnormal, ac < 0
        const double a = random_double(g, 1015, 1023), b = random_double(g, -1074, -1040);
        const double c = random_double(g, g.small(2) ? 1015 : -1074, 1023);
        return {a, b, std::signbit(a) == std::signbit(c) ? -c : c};
    }
    case 13: {  // a root among the subnormals, full precision where it is rescaled
        // The way back from the scaled equation multiplies by 2^m, m near
        // -1002: a scaled root of 53 random bits below 2^-22 lands among
        // the subnormals, where a product taken in the wrong order would
        // round twice. Roots Y and u/Y of A y^2 + B y + C, with B and C
        // rounded, so neither is a double; then x = 2^m y and a common 2^k,
        // both exact, keep the plan's m within one of this one.
        for (;;) {
            const int m = -1003 + g.small(3);
            const double A = random_double(g, 0, 0), Y = random_double(g, 22, 60);
            const double Z = random_double(g, 0, 0) / Y;
            const double B = -A * (Y + Z), C = (A * Y) * Z;
            const int k = -1021 + g.small(40);
            const equation e = {std::ldexp(A, k - 2 * m), std::ldexp(B, k - m), std::ldexp(C, k)};
            if (scales_exactly(A, k - 2 * m) && scales_exactly(B, k - m) && scales_exactly(C, k))
                return e;
        }
    }
    case 14: {  // a root within about 2^-80 of a rounding boundary
        // The roots of a (x - p)(x - q) with a and q powers of two, q below
        // 2^-30 p, are exact; c moved by k units moves the near root by k/s
        // units of q, s = p's significand, to first order (the rest is
        // within 2^-80 of q). With s the double nearest 2k/o, o odd, that
        // lands it within 2^-100 of halfway between two doubles, where
        // Ziv's test cannot tell and the exact signs must.
        const int k = 2 + g.small(6), first = k % 2 == 0 ? k + 1 : k + 2;
        const int odd = first + 2 * g.small((2 * k - first) / 2 + 1);  // in (k, 2k]
        const double s = 2.0 * k / odd;
        const int e = g.small(41) - 20, j = e - 30 - g.small(23);
        const double a = std::ldexp(g.small(2) ? 1.0 : -1.0, g.small(21) - 10);
        const double p = std::ldexp(g.small(2) ? s : -s, e), q = std::ldexp(g.small(2) ? 1.0 : -1.0, j);
        return {a, -a * (p + q), units_off(a * p * q, g.small(2) ? k : -k)};
    }
    case 16: {  // both roots within about 2^-95 of a tie, D near zero
        // a (x^2 - 2Vh x + C h^2) has the roots h (V +- sqrt(W^2 + e)), W = M - V,
        // where C = (2V - M) M - e. With M odd in [2^53, 2^54), h (M +- 0) is a
        // tie between two doubles, and the root h (V + sqrt(W^2 + e)) lies
        // e/(2W) units of h beside it; the other one is as close to h (2V - M),
        // a tie or a double. C is a double where (2V - M) M = e modulo 2^55:
        // V = (e/M + M)/2 modulo 2^54, which lands W in [2^44, 2^48) one time
        // in 64, so that D/b^2 = (W^2 + e)/V^2 stays below 2^-9.
        for (;;) {
            const std::uint64_t M = std::uint64_t{1} << 53 | g.next() | 1;
            std::uint64_t inverse = M;  // M's inverse modulo 2^64, by Newton's steps
            for (int i = 0; i < 5; ++i)
                inverse *= 2 - M * inverse;
            const std::int64_t e = (2 * g.small(4) + 1) * (g.small(2) ? 1 : -1);
            const std::uint64_t t = static_cast<std::uint64_t>(e) * inverse + M;
            const std::uint64_t V = (t & ((std::uint64_t{1} << 55) - 1)) >> 1;
            // V a double (53 bits, or 54 and even); C < 2^53 always.
            if (!(V < M && M - V >= std::uint64_t{1} << 44 && M - V < std::uint64_t{1} << 48) ||
                (V >> 53 != 0 && V % 2 != 0))
                continue;
            const double v = static_cast<double>(V);
            const double c = static_cast<double>(product_less_shifted(2 * V - M, M, e));
            const int k = g.small(61) - 30 - 53;
            const double a = std::ldexp(g.small(2) ? 1.0 : -1.0, g.small(21) - 10), side = g.small(2) ? 1.0 : -1.0;
            return {a, std::ldexp(-2.0 * a * side * v, k), std::ldexp(a * c, 2 * k + 55)};
        }
    }
    case 17:
        return tie_with_wide_a(g);
    case 18:
        return close_roots_at_a_midpoint(g);
    case 19:
        return root_beside_a_boundary_wide_a(g);
    default: {  // families 1 and 2, or 14, moved out of the window: x = 2^m y, times 2^k
        for (;;) {
            // k keeps a 2^(k - 2m) and c 2^k within the range, near enough.
            const equation e = hard_equation(family == 15 ? 14 : 1 + g.small(2), g);
            const int m = g.small(2077) - 1038;
            const int lo = m > 0 ? 2 * m - 1064 : -1064, hi = m < 0 ? 1013 + 2 * m : 1013;
            const int k = lo + g.small(hi - lo + 1);
            const equation far = {std::ldexp(e.a, k - 2 * m), std::ldexp(e.b, k - m), std::ldexp(e.c, k)};
            // Where a coefficient lost bits the equation is another, as hard
            // or not; only an infinite or zero one is no use.
            if (std::isfinite(far.a) && std::isfinite(far.b) && std::isfinite(far.c) && far.a != 0.0 &&
                far.c != 0.0)
                return far;
        }
    }
    }
}

#endif
