#include "kvadratna/quadratic.h"

#include "binary64.h"
#include "exact.h"
#include "exact_signs.h"
#include "float_pair.h"
#include "quadratic_fast.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstring>

// Notation for the bounds: u = 2^-53, the unit roundoff; fl(x) is x rounded
// to nearest; D = b*b - 4*a*c exactly, S = sqrt(D). Every bound in the window
// assumes that no operation overflows or meets a subnormal, which the window
// guarantees.

namespace {

using kvadratna::from_bits;
using kvadratna::to_bits;
using namespace kvadratna::fp;
namespace signs = kvadratna::signs;

template <class T>
struct low_parts_of {
    T bb, ac;
};

// b*b - bb and A*c - ac exactly, for bb = fl(b*b) and ac = fl(A*c): a fused
// multiply-add each, or Dekker's products from the halves (each partial sum
// is a representable multiple of ulp(x) ulp(y)).

template <arith A, class T>
KVADRATNA_INLINE low_parts_of<T> low_parts(T b, T A4, T c, T bb, T ac)
{
    if constexpr (A == arith::fused) {
        return {mul_add(b, b, -bb), mul_add(A4, c, -ac)};
    } else {
        const lanes_of<T> x = both(b, A4), y = both(b, c), p = both(bb, ac);
        const lanes_of<T> xh = high_half(x), xl = x - xh, yh = high_half(y), yl = y - yh;
        const lanes_of<T> lo = (((xh * yh - p) + xh * yl) + xl * yh) + xl * yl;
        return {lane(lo, 0), lane(lo, 1)};
    }
}

// What a caller does with the given equation where Ziv's test cannot decide
// a root: give up (-1), or take the second stage (second_stage), which
// decides by exact signs and asks the exact module only where even those
// cannot tell. Passed down, so that no path keeps the coefficients alive for
// a second call.
using undecided = int (*)(double a, double b, double c, double* x1, double* x2);

// The window: |a|, |b| and |c| all in [2^-256, 2^256). Then D lies in
// [2^-616, 2^515) where not 0 (every term is a multiple of 2^-616), the roots
// in (2^-513, 2^513) (|G| < 2^258), 4a d in (2^-871, 2^773), and every product
// that a bound takes as exact is of at most three factors whose last bits
// lie at or above 2^-308: no operation overflows, and none that a bound
// relies on meets a subnormal. The rescaled equations the second stage
// solves lie deep inside it. The test takes the three exponent fields at
// once: each, less that of 2^-256, lies in [0, 512) exactly in the window,
// and a zero, a subnormal, an infinity or a NaN wraps or lands beyond, so
// one OR tells.
constexpr int window_exponent = 256;
static_assert(2 + window_exponent + (2 * window_exponent + 3) < DBL_MAX_EXP, "4a d must not overflow");
static_assert(-3 * (window_exponent + 52) >= DBL_MIN_EXP - 1, "exact products must stay normal");
static_assert(signs::coefficient_low > -window_exponent && signs::root_bound < window_exponent,
              "the rescaled equations must lie in the window");

KVADRATNA_INLINE bool all_in_window(double a, double b, double c)
{
    constexpr std::uint64_t field = std::uint64_t{0x7ff} << 52;
    constexpr std::uint64_t low = static_cast<std::uint64_t>(1023 - window_exponent) << 52;
    return (((to_bits(a) & field) - low) | ((to_bits(b) & field) - low) | ((to_bits(c) & field) - low)) <
           static_cast<std::uint64_t>(2 * window_exponent) << 52;
}

// Where the roots of the equation being solved go. Outside the window it is
// the given equation rescaled, x = 2^m y (see solve_rescaled), and a and b
// are the given coefficients, for the double root; sa, sb, sc are the
// rescaled ones, whose exact signs tell a root's side of a boundary where
// Ziv's test cannot, in the second stage (exact_signs).
struct destination {
    bool scaled;
    int m;
    double a, b;
    double sa, sb, sc;
    bool exact_signs;
};

// Where d = fl(b*b - 4ac) lies within 2^-10 (b*b + 4|ac|) of zero, D is
// summed exactly (near_zero); beyond, m = b*b + 4|ac| < 2^10.01 d, which
// two_roots' bounds take. Then near_zero's d is exact (Sterbenz: b*b and 4ac
// agree to 9 bits).
constexpr double cancellation_share = 0x1p-10;

// Two roots from D ~ d + dl, d > 0, in one of two cases: near zero, D = d + dl
// exactly, |dl| <= u d, and s = fl(sqrt(d')) for some |d' - d| <= 2^-43 d;
// otherwise s = fl(sqrt(d)), |D - (d + dl)| <= 3.0002 u^2 m <= 2^-94.4 d and
// |dl| <= 2^-41.9 d, with m = b*b + 4|ac| < 2^10.01 d. A = 4a; the plain
// path needs A's high half A_hi as well.
//
// G = b + sign(b) S adds two numbers of one sign, so nothing cancels; the
// root farther from 0 is -2G/A and the nearer one -2c/G (their product is
// c/a). Each is formed as an approximation x plus a correction from its
// remainder, then rounded: y + ye, with |ye| <= ulp(y)/2, within 2^-75.1 |y|
// of the root (plain) or 2^-84.4 |y| (fused).
template <class T>
struct estimate_of {
    lanes_of<T> y, ye;  // two_roots: the far root in lane 0, the near one in lane 1
    T g;                // below 0 where lane 0 is the root with +sqrt(D), x1
};
using estimate = estimate_of<double>;

template <arith A, class T>
KVADRATNA_INLINE estimate_of<T> two_roots(T b, T c, T A4, T A_hi, T d, T dl, T s)
{
    using P = lanes_of<T>;
    // r = d + dl - s*s. Plain: s = s_hi + s_lo, so s*s = s_hi^2 + 2 s_hi s_lo
    // + s_lo^2 exactly; d - s_hi^2 is exact (Sterbenz), and the rest of r
    // rounds off at most 2^-94.4 d. Fused: d - s*s is one fma, exact where s
    // is the root of d (the remainder of a square root is a double) and
    // rounded once, by u 2^-42.99 d, where it is not; then the sum rounds
    // by 2^-94.8 d. Either way |r| <= 2^-41.8 d.
    const T sb = copysign_of(s, b);
    const pair_of<T> g = two_sum(b, sb);
    const P sg = high_half(both(s, g.hi));
    T r;
    if constexpr (A == arith::fused) {
        r = mul_add(-s, s, d) + dl;
    } else {
        const T s_hi = lane(sg, 0), s_lo = s - s_hi;
        r = (((d - s_hi * s_hi) - (s_hi + s_hi) * s_lo) - s_lo * s_lo) + dl;
    }

    // One division, off the critical path, for 1/A within 3.0001 u and
    // sign(b)/s within 6.0002 u + 2^-43 (s may be the root of d'): ample, as
    // they scale corrections only.
    const T R = 1.0 / (A4 * d);
    const T i_A = R * d;
    const T i_sb = (R * A4) * sb;

    // S = s + r/(2s) - r^2/(8 s^3) + ..., and the dropped square term is below
    // 2^-86.6 s. With D's own error, r's rounding and the correction's own
    // (7 u + 2^-43 of it), G = g.hi + gl within 2^-85.8 |G|, and
    // |gl| <= 2^-42.6 |g.hi|.
    const T gl = madd<A>(0.5 * r, i_sb, g.lo);

    // Far root -2G/A = f + (-2 g.hi - f A - 2 gl)/A from f within 4.0002 u of
    // -2 g.hi / A; near root -2c/G = n + (-2c - n g.hi - n gl)/G from n within
    // 2.0001 u of -2c / g.hi, with 1/G as (1/g.hi)(1 - gl/g.hi) within 4.1 u.
    //
    // Plain: f and n cut to 26 bits (so the correction is up to 2^-25 of
    // the root), the divisors split: f A_hi and f A_lo are exact, -2 g.hi -
    // f A_hi is exact (Sterbenz), and the remainder, below 2^-24.99 |2 g.hi|,
    // loses 2^-78 of |2 g.hi| when rounded; so does r - 2 gl; the product with
    // 1/A, 4 u of the remainder, 2^-76: in all 2^-75.4 |root| with G's error;
    // likewise the near root, 2^-75.1 |root|.
    //
    // Fused: f and n as they are; the remainder, below 4.0002 u of |2 g.hi|
    // or 2.0001 u of |2c|, is one fma rounded by u of itself; minus 2 gl (or
    // n gl, rounded) it is below 2^-42.59 of either, which rounds by
    // 2^-95.59; times 1/A, within 5.1 u, 2^-93.2, or times 1/g.hi itself,
    // within 2^-42.59 of 1/G, 2^-85.2, as a correction this small needs no
    // better (and skips a multiply-add and a multiplication on the path to
    // the near root): in all 2^-85.7 |root| for the far root and 2^-84.4 for
    // the near one, with G's error.
    const T i_g = 1.0 / g.hi;
    T i_G = i_g;
    if constexpr (A == arith::plain)
        i_G = i_g * madd<A>(-gl, i_g, constant<T>(1.0));
    const P q = both((-2.0 * g.hi) * i_A, (-2.0 * c) * i_g);
    const P numerator = both(-2.0 * g.hi, -2.0 * c);
    P x, remainder;
    if constexpr (A == arith::fused) {
        x = q;
        remainder = mul_add(-x, both(A4, g.hi), numerator);
    } else {
        x = truncated(q);
        const T g_hi = lane(sg, 1);
        remainder = (numerator - x * both(A_hi, g_hi)) - x * both(A4 - A_hi, g.hi - g_hi);
    }
    const T n = lane(x, 1);
    const P correction = madd<A>(-both(constant<T>(2.0), n), both(gl, gl), remainder) * both(i_A, i_G);

    // x + correction = y + ye exactly, |ye| <= ulp(y)/2 (Fast2Sum: the
    // correction is below 2^-24 |x|).
    const P y = x + correction;
    // g.hi > 0 makes the far root the one with -sqrt(D), g.hi < 0 the one
    // with +sqrt(D).
    return {y, correction - (y - x), g.hi};
}

// Ziv's test: a root y + ye is known within 2^-72 |y| (each way's bound is
// below it: 2^-75.1 at the most), and its rounding is certain where that
// much beside y + ye stays inside y's rounding interval. In the window the
// test widens ye by 2^-16 instead (put_roots), which covers 2^-72 |y| since
// the narrower half gap is above 2^-55 |y|.
constexpr double ziv_margin = 0x1p-72;
constexpr double ziv_widening = 0x1p-16;
static_assert(0.5 * ziv_widening * 0x1p-55 >= ziv_margin, "the widened ye must cover the margin");

// y + ye within 2^-75 |y| of a root r, |ye| <= ulp(y)/2, is the root of the
// equation solved; x the double nearest r 2^m, where that is certain.
//
// Where y 2^m is normal or beyond, the rounding is certain where 2^-72 |y|
// beside y + ye is still inside y's rounding interval: h is a power of two,
// so fl(|ye| + 2^-72 |y|) < h implies the exact sum is below h; r is then
// strictly inside, never on a tie. Then x = y 2^m: scaling by a power of two
// commutes with rounding to 53 bits, and y 2^m is exact where normal; it is
// infinite exactly where r 2^m rounds past DBL_MAX, since DBL_MAX's odd
// significand sends the tie between it and 2^1024 up.
//
// Below, x = fl(y 2^m) is rounded once into the subnormals, whose spacing is
// 2h in y's scale, h = 2^(-1075-m). Then v = y - x 2^-m is exact (both are
// multiples of ulp(y), which divides h) and |v| <= h, while r lies within
// |ye| + 2^-75 |y| < ulp(y) of y. Where |v| < h, so |v| <= h - ulp(y), r is
// strictly inside x's interval. Where |v| = h, y 2^m is halfway between two
// subnormals, and r lies on ye's side of it wherever |ye| > 2^-72 |y|: x is
// the neighbour there, y + h sign(ye), exactly. r has y's sign, which a zero
// keeps.
//
// Where these tests cannot tell, the second stage decides by exact signs
// of the rescaled polynomial: at the boundary beside y (round_across) in the
// normal range, at the midpoint y itself (place_midpoint) among the
// subnormals. A few dozen operations, where the
// exact module would take hundreds of nanoseconds. Below y 2^m = DBL_MIN
// the boundary of 53 bits lies at half the true one's distance, and a root
// between the two, which round_across puts below, comes back as the
// midpoint DBL_MIN - 2^-1075, which rounds to DBL_MIN, its double.
//
// The common case, a normal root that Ziv's test decides, is inline; the
// rest is scale_back_rest's. A root comes back as a value with ok, so that
// no caller's local has its address taken.
struct placed {
    double x;
    bool ok;
};

// The destination by value, so that the common path never stores it.
KVADRATNA_NOINLINE placed scale_back_rest(double y, double ye, bool plus, destination to)
{
    const int m = to.m;
    const double margin = ziv_margin * std::fabs(y);
    double x = 0.0;
    if (exponent_of(y) + m >= -1022) {
        const lanes gap = half_gap_below(both(y, y));
        double z = y;
        if (!(std::fabs(ye) + margin < lane(gap, 0)) &&
            !(to.exact_signs && signs::round_across(y, ye, plus, to.sa, to.sb, to.sc, &z)))
            return {0.0, false};
        return {times_power_of_two(z, m), true};
    }
    const signs::subnormal s = signs::into_subnormals(y, m);
    if (s.inside)
        return {s.x, true};
    if (!(std::fabs(ye) > margin)) {
        const bool ok = to.exact_signs && signs::place_midpoint(y, plus, m, s.h, to.sa, to.sb, to.sc, &x);
        return {x, ok};
    }
    return {std::copysign(times_power_of_two(y + std::copysign(s.h, ye), m), y), true};
}

// y of the rescaled frame, normal there, as scale_back_rest takes it.
KVADRATNA_INLINE placed scale_back(double y, double ye, bool plus, const destination& to)
{
    if (static_cast<int>(to_bits(y) >> 52 & 0x7ff) - 1023 + to.m >= -1022 &&
        std::fabs(ye) + ziv_margin * std::fabs(y) < lane(half_gap_below(both(y, y)), 0))
        return {normal_times_power_of_two(y, to.m), true};
    return scale_back_rest(y, ye, plus, to);
}

// Both roots written in their slots, or -1 and nothing written.
template <arith A>
KVADRATNA_INLINE int put_roots(const estimate& e, const destination& to, double* x1, double* x2)
{
    double far, near;
    if (!to.scaled) {
        // In the window no root is subnormal, and the test is shorter:
        // where fl(y + fl(ye (1 + 2^-16))) = y, that product lies within
        // the half gap h on ye's side (a tie there going to y), so |ye| <=
        // h (1 + u)/(1 + 2^-16); and h > 2^-55 |y|. The root lies within
        // 2^-72 of itself, 2^-71.99 |y|, of y + ye: within h (1 - 2^-17)
        // of y, strictly inside its rounding interval.
        const lanes widened = e.ye * both(1.0 + ziv_widening, 1.0 + ziv_widening);
        if (!both_equal(e.y + widened, e.y))
            return -1;
        far = lane(e.y, 0);
        near = lane(e.y, 1);
    } else {
        const double y_far = lane(e.y, 0), y_near = lane(e.y, 1);
        const placed f = scale_back(y_far, lane(e.ye, 0), e.g < 0.0, to);
        const placed n = scale_back(y_near, lane(e.ye, 1), !(e.g < 0.0), to);
        if (!(f.ok && n.ok))
            return -1;
        far = f.x;
        near = n.x;
    }
    // Which slot takes which root by a mask, not a branch: the sign of b is
    // a coin toss on random input.
    const lanes r = swapped_unless_negative(both(far, near), e.g);
    *x1 = lane(r, 0);
    *x2 = lane(r, 1);
    return 2;
}

// -b/(2a) for D = 0, rounded once: b*b = 4ac is a multiple of 4 2^-2148, so
// b's last bit lies above 2^-1074 and b/2 is exact.
double double_root(const destination& to) { return (-0.5 * to.b) / to.a; }

// The roots in the window, on the plain path: out of line, where the
// sixteen vector registers of x86-64 hold its terms without spilling.
KVADRATNA_NOINLINE int window_roots_plain(double b, double c, double A4, double A_hi, double d, double dl, double s,
                                          double* x1, double* x2, undecided otherwise)
{
    const int n = put_roots<arith::plain>(two_roots<arith::plain>(b, c, A4, A_hi, d, dl, s),
                                          destination{false, 0, 0.25 * A4, b, 0, 0, 0, false}, x1, x2);
    return n >= 0 ? n : otherwise(0.25 * A4, b, c, x1, x2);
}

int near_zero_plain(double b, double c, double A4, double ac, double d, double* x1, double* x2, undecided otherwise);
#if KVADRATNA_FUSED
int near_zero_fused(double b, double c, double A4, double ac, double d, double* x1, double* x2, undecided otherwise);
#endif
int near_zero_scaled(double b, double c, double A4, double ac, double d, destination to, double* x1, double* x2);

// a, b, c in the window, a and c nonzero: the count, and the roots in place,
// or otherwise's answer.
template <arith A>
KVADRATNA_INLINE int solve_in_window(double a, double b, double c, const destination& to, double* x1, double* x2,
                                     undecided otherwise)
{
    const double A4 = 4.0 * a;
    const double bb = b * b, ac = A4 * c;
    const double d = bb - ac;
    // With m = bb + |ac|: |D - d| <= u |bb - ac| + |b*b - bb| + |4ac - ac|
    // <= 2 u m, far below t >= 2^-10 (1 - u) m, so outside [-t, t] d has D's
    // sign.
    const double t = (bb + std::fabs(ac)) * cancellation_share;
    if (d < -t)
        return 0;
    if (!(d > t)) {
        if (to.scaled)
            return near_zero_scaled(b, c, A4, ac, d, to, x1, x2);
#if KVADRATNA_FUSED
        if constexpr (A == arith::fused)
            return near_zero_fused(b, c, A4, ac, d, x1, x2, otherwise);
#endif
        return near_zero_plain(b, c, A4, ac, d, x1, x2, otherwise);
    }
    // D = d + e + lo(b*b) - lo(4ac) exactly; two roundings leave
    // |D - (d + dl)| <= u^2 m + 2.0002 u^2 m, and |dl| <= 2.0002 u m.
    const low_parts_of lo = low_parts<A>(b, A4, c, bb, ac);
    const double e = two_sum(bb, -ac).lo;
    const double A_hi = lane(high_half(both(b, A4)), 1);
    if constexpr (A == arith::plain) {
        if (!to.scaled)
            return window_roots_plain(b, c, A4, A_hi, d, e + (lo.bb - lo.ac), std::sqrt(d), x1, x2, otherwise);
    }
    const estimate r = two_roots<A>(b, c, A4, A_hi, d, e + (lo.bb - lo.ac), std::sqrt(d));
    const int n = put_roots<A>(r, to, x1, x2);
    return n >= 0 ? n : otherwise(a, b, c, x1, x2);
}

// The two roots where D is near zero, on the fused path, from D = dh + dl
// exactly, |dl| < low_part_share dh: v +- w, v = -b/(2a), w = S/(2|a|). Near zero,
// ac > 0 and D < 2^-8.99 b*b, so w < 2^-4.49 |v|: the sum cancels nothing,
// and each part needs only its own relative error. Shorter than two_roots,
// which must also serve D up to b*b + 4|ac|: one division beside the square
// root, none after it.
//
// R = 1/(a dh); ia = R dh and iD = R a are 1/a and 1/dh within 3.0001 u.
// v = vh + vl: vh within 4.0002 u of v; the remainder -b/2 - vh a, below
// 4.0002 u |b/2|, is one fma rounded by u of itself, then times ia: within
// 20.01 u^2 |v|. S = s + k: r = dh - s*s is exact (the remainder of a square
// root is a double), |r + dl| <= 10.0001 u dh rounds by 10.0001 u^2 dh, the
// series' dropped term is below 12.51 u^2 s, and k = (r + dl)/2 * s iD is
// within 7.0004 u of (r + dl)/(2s), below 5.0002 u s: S within 52.6 u^2 s.
// w = wh + wl the same way (2|a| and half of |ia| are exact): within
// 101.6 u^2 w, 4.52 u^2 |v|. Then vh +- wh is split exactly (Fast2Sum:
// |wh| < |vh|), the low parts add with two roundings below 9.85 u^2 |v|,
// and Fast2Sum again gives y + ye: within 34.4 u^2 |v|, which is 36 u^2 of
// the root, 2^-100.8 of it, far inside the 2^-72 that put_roots allows.
// Lane 0 is v + w, x1 where a > 0: g = -a says so to put_roots.
#if KVADRATNA_FUSED
constexpr double low_part_share = 0x1p-50;

template <class T>
KVADRATNA_INLINE estimate_of<T> near_double_roots(T a, T b, T dh, T dl)
{
    const T s = sqrt_of(dh);
    const T R = 1.0 / (a * dh);
    const T ia = R * dh, iD = R * a;
    const T hb = -0.5 * b;
    const T vh = hb * ia;
    const T vl = mul_add(-vh, a, hb) * ia;
    const T r = mul_add(-s, s, dh) + dl;
    const T hia = 0.5 * fabs_of(ia);
    const T wh = s * hia;
    const T wl = (mul_add(-wh, 2.0 * fabs_of(a), s) + (0.5 * r) * (s * iD)) * hia;
    const lanes_of<T> t = both(vh, vh) + both(wh, -wh);
    const lanes_of<T> t_lo = both(wh, -wh) - (t - both(vh, vh));
    const lanes_of<T> low = t_lo + (both(vl, vl) + both(wl, -wl));
    const lanes_of<T> y = t + low;
    return {y, low - (y - t), -a};
}
#endif

// D, near zero: b*b and 4ac agree to 9 bits, so d = fl(b*b - 4ac) is exact
// (Sterbenz), and with L = min(2 e_b, e_A + e_c) for the exponents e of the
// coefficients' last bits, every term is a multiple of 2^L: |d| < 2^(L+98),
// each low part below 2^(L+53). Their difference t2.hi + t2.lo is exact with
// |t2.lo| <= 2^(L+1); q.lo + t2.lo is exact, being below 2^(L+47); and so
// D = dd.hi + dd.lo exactly, dd.hi = fl(D), which has D's sign.
template <arith A>
KVADRATNA_INLINE int near_zero(double b, double c, double A4, double ac, double d, const destination& to, double* x1,
                               double* x2)
{
    const low_parts_of lo = low_parts<A>(b, A4, c, b * b, ac);
    const pair t2 = two_sum(lo.bb, -lo.ac);
    // |D - early| <= u |early| + u |t2.hi|, so early < -2^-51 |t2.hi| makes
    // D negative; the bound is taken beside the sum, not after it, so that
    // this branch, a coin toss near a double root, is settled soon.
    constexpr double early_share = 0x1p-51;
    static_assert(early_share * (1 - 0x1p-53) > 0x1p-53, "an early D < 0 must be certain");
    const double early = d + t2.hi;
    if (early < -early_share * std::fabs(t2.hi))
        return 0;
    const pair q = two_sum(d, t2.hi);
    const double dl = q.lo + t2.lo;
#if KVADRATNA_FUSED
    // D = q.hi + dl: where dl is below 2^-50 q.hi, the fused roots need no
    // more of D, and the square root need not wait for D rounded.
    if constexpr (A == arith::fused) {
        if (q.hi > std::fabs(dl) / low_part_share)
            return put_roots<A>(near_double_roots(to.a, b, q.hi, dl), to, x1, x2);
    }
#endif
    const pair dd = two_sum(q.hi, dl);
    if (dd.hi < 0.0)
        return 0;
    if (dd.hi == 0.0) {
        *x1 = double_root(to);
        return 1;
    }
#if KVADRATNA_FUSED
    if constexpr (A == arith::fused)
        return put_roots<A>(near_double_roots(to.a, b, dd.hi, dd.lo), to, x1, x2);
#endif
    // One square root, of D rounded once: where D is a few units of the low
    // parts, as near a double root, the sum before it is far from D, and a
    // square root begun early would have to be taken again.
    const double s = std::sqrt(dd.hi);
    const double A_hi = lane(high_half(both(b, A4)), 1);
    return put_roots<A>(two_roots<A>(b, c, A4, A_hi, dd.hi, dd.lo, s), to, x1, x2);
}

// Out of line, so that the common case pays only for the test that sends
// equations here; the destination is made here too, and the window's a is
// A/4, exactly.
KVADRATNA_NOINLINE int near_zero_plain(double b, double c, double A4, double ac, double d, double* x1, double* x2,
                                       undecided otherwise)
{
    const int n = near_zero<arith::plain>(b, c, A4, ac, d, destination{false, 0, 0.25 * A4, b, 0, 0, 0, false}, x1, x2);
    return n >= 0 ? n : otherwise(0.25 * A4, b, c, x1, x2);
}

#if KVADRATNA_FUSED
KVADRATNA_NOINLINE KVADRATNA_FUSED_TARGET int near_zero_fused(double b, double c, double A4, double ac, double d,
                                                              double* x1, double* x2, undecided otherwise)
{
    const int n = near_zero<arith::fused>(b, c, A4, ac, d, destination{false, 0, 0.25 * A4, b, 0, 0, 0, false}, x1, x2);
    return n >= 0 ? n : otherwise(0.25 * A4, b, c, x1, x2);
}
#endif

KVADRATNA_NOINLINE int near_zero_scaled(double b, double c, double A4, double ac, double d, destination to,
                                        double* x1, double* x2)
{
    return near_zero<arith::plain>(b, c, A4, ac, d, to, x1, x2);
}

int give_up(double, double, double, double*, double*) { return -1; }

// The number of trailing zero bits of n != 0.
int trailing_zeros(std::uint64_t n)
{
#if defined(__GNUC__)
    return __builtin_ctzll(n);
#else
    int k = 0;
    for (; n % 2 == 0; n /= 2)
        ++k;
    return k;
#endif
}

// |x| = n 2^e with n odd, for finite nonzero x.
std::uint64_t odd_part(double x, int* e)
{
    const std::uint64_t bits = to_bits(x) & ~(std::uint64_t{1} << 63);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t n = (bits & ((std::uint64_t{1} << 52) - 1)) | (biased ? std::uint64_t{1} << 52 : 0);
    const int zeros = trailing_zeros(n);
    *e = (biased ? biased : 1) - 1075 + zeros;
    return n >> zeros;
}

// Where b*b > 2^106 |4ac| (delta >= 110, see plan_by_exponents), the roots
// are -c/b and -b/a, each rounded once: with e = ac/b^2, |e| < 2^-108,
// they are (-c/b) p and (-b/a)/p for p = 2/(1 + sqrt(1 - 4e)) = 1 + e + 2e^2 + ..., within
// |e|/(1 - 4|e|) < 2^-107.99 of the quotients, relatively, and on the side
// that e's sign gives. A quotient of doubles, P 2^i / Q 2^k with P, Q < 2^53,
// and a rounding boundary M 2^f (M < 2^54 odd) differ by a multiple of
// 2^min(i, k+f) over Q 2^k: by nothing, or by more than 2^-107 of the
// smaller. No boundary lies within 2^-107.99 of a quotient, then, unless the
// quotient is one; and it is one only where P = M Q (odd parts), which needs
// M < 2^53: halfway between two subnormals, -c/b = j 2^-1075 with j odd
// (-b/a is never subnormal: |-b/a| > 2^53 sqrt(|c/a|) >= 2^-996). There the
// root lies beyond it (ac > 0) or short of it, and is the neighbour there.
// At delta = 105 a quotient 2^-106 of itself beyond a boundary is a unit
// off the root.
constexpr int quotients_delta = 110;
static_assert(2 - quotients_delta < -107, "no boundary may lie between a quotient and its root");

// Halfway between subnormals |c/b| lies in [2^-1075, 2^-1022), so
// e_c - e_b in [-1076, -1022].
constexpr int midpoint_exponent_low = -1076, midpoint_exponent_high = -1022;

// The roots -c/b and -b/a, the near one moved to its neighbour where it is
// a midpoint.
int quotients(double a, double b, double c, double* x1, double* x2)
{
    double near = -c / b;
    const double far = -b / a;
    // A midpoint is told by the coefficients' exponents alone, settled
    // before the division is, and rarely (a test on the quotient would be a
    // coin toss where a quarter of them underflow).
    if (static_cast<unsigned>(exponent_of(c) - exponent_of(b) - midpoint_exponent_low) <=
        static_cast<unsigned>(midpoint_exponent_high - midpoint_exponent_low)) {
        int ic, ib;
        const std::uint64_t nc = odd_part(c, &ic), nb = odd_part(b, &ib);
        if (ic - ib == -1075 && nc % nb == 0) {
            const std::uint64_t j = nc / nb;  // the neighbours are (j -+ 1)/2 times 2^-1074
            near = std::copysign(from_bits((std::signbit(a) == std::signbit(c) ? j + 1 : j - 1) / 2), near);
        }
    }
    // The root with +sqrt(D) is the near one for b > 0: blended, as b's sign
    // is a coin toss on random input.
    const std::uint64_t near_first = std::uint64_t{0} - static_cast<std::uint64_t>(!std::signbit(b));
    const std::uint64_t n = to_bits(near), f = to_bits(far);
    *x1 = from_bits((n & near_first) | (f & ~near_first));
    *x2 = from_bits((f & near_first) | (n & ~near_first));
    return 2;
}

// How the fast path takes a, b, c, and for the scaled ways, x = 2^m y and the
// common power 2^k.
struct plan {
    kvadratna::fast::route way;
    int m, k;
};

// With e_x = floor(log2 |x|) and delta = 2 e_b - e_a - e_c, b*b / |4ac| lies
// in (2^(delta-4), 2^delta). The plan from the exponents, b's where b is not
// zero, and whether a and c have one sign.
//
// delta <= -330, so 4|ac| > 2^330 b*b: b is dropped (see rescale), which
// moves each root by less than 2^(delta/2) of itself; and where b stays,
// b 2^m lies within 2^(delta/2 + 1) of a 4^m and c, so all three land in
// the second stage's domain.
constexpr int square_root_delta = -330;
static_assert(square_root_delta / 2 < -163, "dropping b must move no root across a boundary");
static_assert(square_root_delta / 2 - 1 == signs::coefficient_low,
              "the rescaled coefficients must lie in the second stage's domain");

KVADRATNA_INLINE plan plan_by_exponents(int ea, int eb, int ec, bool b_zero, bool one_sign)
{
    using kvadratna::fast::route;
    // x = 2^m y turns the equation into a 4^m y^2 + b 2^m y + c = 0, and m
    // brings the exponents of a 4^m and c within 1 of each other; 2^k then
    // puts the largest of the three in [1, 2).
    const int m = (ec - ea) / 2;
    const int top = ea + 2 * m > ec ? ea + 2 * m : ec;
    const int delta = 2 * eb - ea - ec;
    // Where 4|ac| lies beyond 2^330 b*b, or b = 0, b drops out. The way is
    // chosen without a branch: on random input each is a coin toss, and the
    // batch classifies equations by the thousand.
    const int with_b = !b_zero && delta > square_root_delta, quotient = with_b && delta >= quotients_delta;
    int way = static_cast<int>(one_sign ? route::no_root : route::square_root);
    way += (static_cast<int>(route::scaled) - way) * with_b;
    way += (static_cast<int>(route::quotients) - way) * quotient;
    const int far = eb + m > top ? eb + m : top;
    return {static_cast<route>(way), m, -(top + (far - top) * with_b)};
}

// For finite a, b, c with a and c nonzero, as if the window were not there.
plan plan_outside_window(double a, double b, double c)
{
    return plan_by_exponents(exponent_of(a), b == 0.0 ? 0 : exponent_of(b), exponent_of(c), b == 0.0,
                             std::signbit(a) == std::signbit(c));
}

plan plan_for(double a, double b, double c)
{
    using kvadratna::fast::route;
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c)))
        return {route::not_finite, 0, 0};
    if (a == 0.0 || c == 0.0)
        return {route::division, 0, 0};
    if (all_in_window(a, b, c))
        return {route::window, 0, 0};
    return plan_outside_window(a, b, c);
}

// The roots +-y of as y^2 + cs = 0, as and cs of opposite signs within a
// factor 4 of each other in [2^-166, 2) (the square-root way rescaled, b
// dropped), back as x = y 2^m in to, or -1 where that is not certain.
//
// s = fl(sqrt(fl(-cs/as))) lies within 1.5u of y (u = 2^-53), and the
// residual rho = -cs - as s^2 = as (y^2 - s^2) says how far: y = s +
// rho/(2 as s) to within 2^-105 y (the next term is s (rho/(as s^2))^2 / 8,
// and |rho/(as s^2)| < 2^-51.4). rho comes from s^2 = hi + lo exactly (a
// fused multiply-add, or Dekker's product), -cs - as hi (one fused
// multiply-add, or exact by Sterbenz beside the exact product as hi + e),
// less as lo (and e): within 2u |rho| + 2.01 u^2 |cs|, which moves the
// correction by 4.01 u^2 y. The correction's divisor needs no division of
// its own after the square root: 1/(2 as s) = s/(2 as s^2), and as s^2 is
// -cs within 3.0001 u, so d = rho (s (-1/(2 cs))), the quotient taken
// beside -cs/as, is within 6.01 u of rho/(2 as s), itself at most 1.5 u y:
// y within 13.3 u^2 y, 2^-102.3 y, of s + d = y' + ye (Fast2Sum, exact),
// for scale_back as any rescaled root. No branch on whether s is already
// the root's double: on random input that is a coin toss.
template <arith A, class T>
KVADRATNA_INLINE pair_of<T> square_root_estimate(T as, T cs)
{
    const T s = sqrt_of(-cs / as);
    const T half_inverse = -0.5 / cs;
    T rho;
    if constexpr (A == arith::fused) {
        const T hi = s * s, lo = mul_add(s, s, -hi);
        rho = mul_add(-as, hi, -cs) - as * lo;
    } else {
        const pair_of<T> sq = two_product(s, s), p = two_product(as, sq.hi);
        rho = ((-cs - p.hi) - p.lo) - as * sq.lo;
    }
    const T d = rho * (s * half_inverse);
    const T y = s + d;
    return {y, d - (y - s)};
}

template <arith A>
KVADRATNA_INLINE int square_roots(double as, double cs, const destination& to, double* x1, double* x2)
{
    const pair e = square_root_estimate<A>(as, cs);
    const placed r = scale_back(e.hi, e.lo, as > 0.0, to);
    if (!r.ok)
        return -1;
    *x1 = std::copysign(r.x, as);
    *x2 = -*x1;
    return 2;
}

// Where even the exact signs cannot tell: the rescaled equation's exact
// roots, taken back by place; the given equation only where place cannot.
// Its count is the given one's: 2, since the fast path decides every D <= 0.
KVADRATNA_NOINLINE int rescaled_exactly(double a, double b, double c, int m, double as, double bs, double cs,
                                        double* x1, double* x2, undecided otherwise)
{
    double y1 = 0.0, y2 = 0.0, z1 = 0.0, z2 = 0.0;
    const int k = otherwise(as, bs, cs, &y1, &y2);
    if (k < 0)
        return k;
    if (!(k == 2 && signs::place(y1, true, m, as, bs, cs, &z1) && signs::place(y2, false, m, as, bs, cs, &z2)))
        return otherwise(a, b, c, x1, x2);
    *x1 = z1;
    *x2 = z2;
    return 2;
}

// The rescaled ways outside the window, for finite a, b, c, a and c
// nonzero: the equation rescaled and solved in the window's arithmetic, or,
// b dropped, by square_roots. In the first stage (exact_signs false) a root
// that Ziv's test cannot decide sends the given equation to otherwise; in
// the second, the exact signs decide it, and where even they cannot, the
// rescaled equation, whose integers are short, goes to otherwise's exact
// module first.
template <arith A, kvadratna::fast::route way>
KVADRATNA_INLINE int solve_scaled(double a, double b, double c, double as, double bs, double cs, int m,
                                  bool exact_signs, double* x1, double* x2, undecided otherwise)
{
    using kvadratna::fast::route;
    const destination to{true, m, a, b, as, bs, cs, exact_signs};
    int n;
    if constexpr (way == route::scaled)
        n = solve_in_window<A>(as, bs, cs, to, x1, x2, give_up);
    else
        n = square_roots<A>(as, cs, to, x1, x2);
    if (n >= 0)
        return n;
    if (!exact_signs)
        return otherwise(a, b, c, x1, x2);
    return rescaled_exactly(a, b, c, m, as, bs, cs, x1, x2, otherwise);
}

// x = 2^m y and a common 2^k, and b dropped on the square-root way: the
// rescaled coefficients.
struct rescaled {
    double a, b, c;
};

KVADRATNA_INLINE rescaled rescale(double a, double b, double c, const plan& p)
{
    using kvadratna::fast::route;
    // Scaling all three coefficients by one 2^k changes no root, and every
    // one lands in [2^-166, 2), normal: scaled exactly. Where 4ac dominates,
    // b is dropped: with t = |b| / (2 sqrt(|ac|)) < 2^(delta/2) < 2^-165, each
    // root moves by at most (t + t^2/2) of itself, which the bounds of the
    // window absorb. It lies so close to the root of a x^2 + c = 0 that the
    // two round alike unless that root is within 2^-163 of a rounding
    // boundary M 2^f (M < 2^54 odd), which a root sqrt(-c/a) never is without
    // being one: -c - a M^2 4^f is a multiple of the smaller of c's and a
    // 4^f's last bits, so it is 0 or at least 2^-161 of a M^2 4^f. And it is
    // never 0: c's odd part would be a's times M^2, too many bits for a
    // normal boundary (M > 2^53), and for a subnormal one (f = -1075) c's
    // last bit would be a's times 2^-2150, below 2^-1126.
    return {times_power_of_two(a, 2 * p.m + p.k), p.way == route::scaled ? times_power_of_two(b, p.m + p.k) : 0.0,
            times_power_of_two(c, p.k)};
}

template <arith A>
KVADRATNA_INLINE int solve_rescaled(double a, double b, double c, const plan& p, bool exact_signs, double* x1,
                                    double* x2, undecided otherwise)
{
    using kvadratna::fast::route;
    if (p.way == route::quotients)
        return quotients(a, b, c, x1, x2);
    if (p.way == route::no_root)
        return 0;
    const rescaled q = rescale(a, b, c, p);
    if (p.way == route::scaled)
        return solve_scaled<A, route::scaled>(a, b, c, q.a, q.b, q.c, p.m, exact_signs, x1, x2, otherwise);
    return solve_scaled<A, route::square_root>(a, b, c, q.a, q.b, q.c, p.m, exact_signs, x1, x2, otherwise);
}

// The rescaled ways in the first stage, out of line, so that the quotients
// and no root, the most common ways outside the window, pay for none of
// their work. All three coefficients are normal here, and so are the
// rescaled ones: the exponent fields scale them, exactly.
template <arith A, kvadratna::fast::route way>
KVADRATNA_INLINE int first_stage_scaled(double a, double b, double c, double* x1, double* x2, undecided otherwise,
                                        int m, int k)
{
    using kvadratna::fast::route;
    const double as = normal_times_power_of_two(a, 2 * m + k), cs = normal_times_power_of_two(c, k);
    const double bs = way == route::scaled ? normal_times_power_of_two(b, m + k) : 0.0;
    return solve_scaled<A, way>(a, b, c, as, bs, cs, m, false, x1, x2, otherwise);
}

KVADRATNA_NOINLINE int scaled_plain(double a, double b, double c, double* x1, double* x2, undecided otherwise,
                                    int m, int k)
{
    return first_stage_scaled<arith::plain, kvadratna::fast::route::scaled>(a, b, c, x1, x2, otherwise, m, k);
}

KVADRATNA_NOINLINE int square_root_plain(double a, double b, double c, double* x1, double* x2, undecided otherwise,
                                         int m, int k)
{
    return first_stage_scaled<arith::plain, kvadratna::fast::route::square_root>(a, b, c, x1, x2, otherwise, m, k);
}

#if KVADRATNA_FUSED
KVADRATNA_NOINLINE KVADRATNA_FUSED_TARGET int scaled_fused(double a, double b, double c, double* x1, double* x2,
                                                           undecided otherwise, int m, int k)
{
    return first_stage_scaled<arith::fused, kvadratna::fast::route::scaled>(a, b, c, x1, x2, otherwise, m, k);
}

KVADRATNA_NOINLINE KVADRATNA_FUSED_TARGET int square_root_fused(double a, double b, double c, double* x1,
                                                                double* x2, undecided otherwise, int m, int k)
{
    return first_stage_scaled<arith::fused, kvadratna::fast::route::square_root>(a, b, c, x1, x2, otherwise, m, k);
}
#endif

// Out of line, so the common paths pay nothing for them: here come zero and
// subnormal coefficients, infinities and NaNs (never the window's, which
// solve answers itself, though the switch takes every way).
KVADRATNA_NOINLINE int solve_uncommon(double a, double b, double c, double* x1, double* x2, undecided otherwise)
{
    using kvadratna::fast::route;
    const plan p = plan_for(a, b, c);
    switch (p.way) {
    case route::not_finite:
        return otherwise(a, b, c, x1, x2);
    case route::division:
        // One division of exact operands, rounded once into the range as the
        // exact root is: -c/b, and -b/a beside the exact root 0 (+0.0).
        if (a == 0.0) {
            if (b == 0.0)
                return 0;
            *x1 = c == 0.0 ? 0.0 : -c / b;
            return 1;
        }
        if (b == 0.0) {
            *x1 = 0.0;
            return 1;
        }
        {
            // The root with +sqrt(D) = +|b| is 0 for b > 0 and -b/a for b < 0.
            const double x = -b / a;
            *x1 = b > 0.0 ? 0.0 : x;
            *x2 = b > 0.0 ? x : 0.0;
        }
        return 2;
    case route::window:
        return solve_in_window<arith::plain>(a, b, c, destination{false, 0, a, b, 0, 0, 0, false}, x1, x2, otherwise);
    default:
        return solve_rescaled<arith::plain>(a, b, c, p, false, x1, x2, otherwise);
    }
}

// The second stage, for an equation whose root Ziv's test left undecided,
// in the window or out of it: solved again, rescaled (a window equation by
// the way it would take outside the window, which its bounds allow), with
// the exact signs; then slowly's answer. An infinite or NaN coefficient
// goes to slowly at once.
int second_stage(double a, double b, double c, double* x1, double* x2, undecided slowly)
{
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c)))
        return slowly(a, b, c, x1, x2);
    return solve_rescaled<arith::plain>(a, b, c, plan_outside_window(a, b, c), true, x1, x2, slowly);
}

// Outside the window, where all three are normal (most coefficients there):
// the way from the exponent fields alone, and the rescaled equation in this
// path's arithmetic. Zeros, subnormals, infinities and NaNs go to
// solve_uncommon.
template <arith A>
KVADRATNA_INLINE int solve_outside(double a, double b, double c, double* x1, double* x2, undecided otherwise)
{
    using kvadratna::fast::route;
    const int fa = static_cast<int>(to_bits(a) >> 52 & 0x7ff), fb = static_cast<int>(to_bits(b) >> 52 & 0x7ff),
              fc = static_cast<int>(to_bits(c) >> 52 & 0x7ff);
    if (static_cast<unsigned>(fa - 1) >= 0x7fe || static_cast<unsigned>(fb - 1) >= 0x7fe ||
        static_cast<unsigned>(fc - 1) >= 0x7fe)
        return solve_uncommon(a, b, c, x1, x2, otherwise);
    const plan p = plan_by_exponents(fa - 1023, fb - 1023, fc - 1023, false, std::signbit(a) == std::signbit(c));
    if (p.way == route::quotients)
        return quotients(a, b, c, x1, x2);
    if (p.way == route::no_root)
        return 0;
    // Each way its own function, so that the compiler drops the other's
    // code from each, p.way being known there.
#if KVADRATNA_FUSED
    if constexpr (A == arith::fused)
        return p.way == route::scaled ? scaled_fused(a, b, c, x1, x2, otherwise, p.m, p.k)
                                      : square_root_fused(a, b, c, x1, x2, otherwise, p.m, p.k);
#endif
    return p.way == route::scaled ? scaled_plain(a, b, c, x1, x2, otherwise, p.m, p.k)
                                  : square_root_plain(a, b, c, x1, x2, otherwise, p.m, p.k);
}

template <arith A>
KVADRATNA_INLINE int solve(double a, double b, double c, double* x1, double* x2, undecided otherwise)
{
    if (all_in_window(a, b, c))
        return solve_in_window<A>(a, b, c, destination{false, 0, a, b, 0, 0, 0, false}, x1, x2, otherwise);
    return solve_outside<A>(a, b, c, x1, x2, otherwise);
}

KVADRATNA_NOINLINE int solve_plain(double a, double b, double c, double* x1, double* x2, undecided otherwise)
{
    return solve<arith::plain>(a, b, c, x1, x2, otherwise);
}

#if KVADRATNA_FUSED
KVADRATNA_NOINLINE KVADRATNA_FUSED_TARGET int solve_fused(double a, double b, double c, double* x1, double* x2, undecided otherwise)
{
    return solve<arith::fused>(a, b, c, x1, x2, otherwise);
}
#endif

bool has_fused()
{
#if KVADRATNA_FUSED == 2
    return __builtin_cpu_supports("fma");
#else
    return KVADRATNA_FUSED != 0;
#endif
}

// On this CPU's best arithmetic.
int solve_here(double a, double b, double c, double* x1, double* x2, undecided otherwise)
{
#if KVADRATNA_FUSED == 1
    return solve_fused(a, b, c, x1, x2, otherwise);
#elif KVADRATNA_FUSED == 2
    return __builtin_cpu_supports("fma") ? solve_fused(a, b, c, x1, x2, otherwise)
                                         : solve_plain(a, b, c, x1, x2, otherwise);
#else
    return solve_plain(a, b, c, x1, x2, otherwise);
#endif
}

// The equation's own answer where it has one; an infinite or NaN coefficient
// has none, and gets solve_quadratic's. Scaled coefficients may come here:
// scaling all three by a power of two, exactly, leaves the answer as it is.
KVADRATNA_NOINLINE int answer_slowly(double a, double b, double c, double* x1, double* x2)
{
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c)))
        return solve_quadratic(a, b, c, x1, x2);
    return kvadratna::exact::solve_binary(a, b, c, x1, x2);
}

// After Ziv's test, the second stage, then the exact module or nothing.
KVADRATNA_NOINLINE int second_then_exact(double a, double b, double c, double* x1, double* x2)
{
    return second_stage(a, b, c, x1, x2, answer_slowly);
}

KVADRATNA_NOINLINE int second_then_give_up(double a, double b, double c, double* x1, double* x2)
{
    return second_stage(a, b, c, x1, x2, give_up);
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__aarch64__))
#define KVADRATNA_BATCH_KERNELS 1

// Many equations at once, W to a vector, each element taking its way as
// solve_quadratic_exact would, by the same formulas with the same bounds:
// the window's first stage (near zero included), the rescaled window, the
// square-root way and the quotients. What an element's way does not decide
// there, the second stage included, solve_quadratic_exact decides on its
// own afterwards, as do zeros, subnormals, infinities and NaN.

// What W equations came to: each element's count, its roots where the count
// covers them, and which elements are left to solve_quadratic_exact.
template <int W>
struct lanes_answer {
    vmask<W> one, two;
    vec<W> x1, x2;
    vmask<W> left;
};

template <int W>
KVADRATNA_INLINE vmask<W> none_of() { return {splat_bits<W>(0).v}; }

// The biased exponent field of each element, and x 2^n on it: exact for
// normal x where x 2^n is normal, +-inf past DBL_MAX (normal_times_power_of_two).
template <int W>
KVADRATNA_INLINE ivec<W> field_of(vec<W> x)
{
    return {(bits_of(x).v >> 52) & splat_bits<W>(0x7ff).v};
}

template <int W>
KVADRATNA_INLINE vec<W> times_power(vec<W> x, ivec<W> n)
{
    const vec<W> scaled = from_bits_of(bits_of(x) + ivec<W>{n.v << 52});
    const vmask<W> beyond = at_least(field_of(x) + n, 0x7ff);
    return select(beyond, copysign_of(splat<W>(HUGE_VAL), x), scaled);
}

// Ziv's test for a rescaled root, and the root taken back, as scale_back
// does where it is certain: x = y 2^m normal or beyond.
template <int W>
KVADRATNA_INLINE vmask<W> certain_back(vec<W> y, vec<W> ye, ivec<W> m, vec<W>* x)
{
    const vmask<W> normal = at_least(field_of(y) + m, 1);
    const vec<W> gap = splat<W>(0.5) * (fabs_of(y) - from_bits_of(bits_of(fabs_of(y)) - splat_bits<W>(1)));
    *x = times_power(y, m);
    return normal & (fabs_of(ye) + splat<W>(ziv_margin) * fabs_of(y) < gap);
}

// Both roots of W equations with D > 0 from their estimates, placed: in the
// window itself, where the test is put_roots' widened one, or rescaled by
// 2^m; and which elements that leaves undecided. far_first is where the far
// root, lane 0, is the one with +sqrt(D), as the estimate's g < 0 says, told
// by the caller from the coefficients' signs, which give g's.
template <int W, bool scaled>
KVADRATNA_INLINE vmask<W> place_both(const estimate_of<vec<W>>& r, vmask<W> far_first, ivec<W> m, vec<W>* x1,
                                     vec<W>* x2)
{
    vec<W> far = lane(r.y, 0), near = lane(r.y, 1);
    vmask<W> kept;
    if constexpr (scaled) {
        kept = certain_back(far, lane(r.ye, 0), m, &far) & certain_back(near, lane(r.ye, 1), m, &near);
    } else {
        const vec_pair<W> widened = r.ye * both(splat<W>(1.0 + ziv_widening), splat<W>(1.0 + ziv_widening));
        const vec_pair<W> moved = r.y + widened;
        kept = (lane(moved, 0) == far) & (lane(moved, 1) == near);
    }
    *x1 = select(far_first, far, near);
    *x2 = select(far_first, near, far);
    return ~kept;
}

// The window's way, for the equation as given or rescaled into it (a, b, c,
// every element in the window, x = 2^m y): solve_in_window's first stage,
// where d lies beyond the cancellation share of zero; *near says where it
// does not.
template <int W, arith A, bool scaled>
KVADRATNA_INLINE lanes_answer<W> window_far(vec<W> a, vec<W> b, vec<W> c, ivec<W> m, vmask<W>* near, unsigned* nears)
{
    const vec<W> A4 = 4.0 * a;
    const vec<W> bb = b * b, ac = A4 * c;
    const vec<W> d = bb - ac;
    const vec<W> t = (bb + fabs_of(ac)) * splat<W>(cancellation_share);
    const vmask<W> two = d > t;
    *near = ~(two | (d < -t));
    *nears = which(*near);
    lanes_answer<W> out{none_of<W>(), two, {}, {}, none_of<W>()};
    // Near a double root every element may lie near zero.
    if (*nears == (1u << W) - 1)
        return out;
    const low_parts_of<vec<W>> lo = low_parts<A>(b, A4, c, bb, ac);
    // Where d is no root's, 1 in its place keeps every step finite.
    const vec<W> dt = select(two, d, splat<W>(1.0));
    const vec<W> e = two_sum(bb, -ac).lo;
    // g = b + sign(b) sqrt(d) has b's sign (b is never zero here).
    out.left = two & place_both<W, scaled>(two_roots<A>(b, c, A4, high_half(A4), dt, e + (lo.bb - lo.ac), sqrt_of(dt)),
                                           b < splat<W>(0.0), m, &out.x1, &out.x2);
    return out;
}

// The same where d lies near zero (near, as window_far found it): D =
// dd.hi + dd.lo exactly, as near_zero sums it, and the double root from the
// given ga and gb. Apart from window_far, so that neither keeps the other's
// values in registers.
template <int W, arith A, bool scaled>
KVADRATNA_INLINE void window_near(vec<W> a, vec<W> b, vec<W> c, vec<W> ga, vec<W> gb, ivec<W> m, vmask<W> near,
                                  lanes_answer<W>* out)
{
    const vec<W> A4 = 4.0 * a;
    const vec<W> bb = b * b, ac = A4 * c;
    const low_parts_of<vec<W>> lo = low_parts<A>(b, A4, c, bb, ac);
    const pair_of<vec<W>> t2 = two_sum(lo.bb, -lo.ac);
    const pair_of<vec<W>> q = two_sum(bb - ac, t2.hi);
    const pair_of<vec<W>> dd = two_sum(q.hi, q.lo + t2.lo);
    const vmask<W> near_two = near & (dd.hi > splat<W>(0.0)), near_one = near & (dd.hi == splat<W>(0.0));
    const vec<W> dh = select(near_two, dd.hi, splat<W>(1.0)), dl = select(near_two, dd.lo, splat<W>(0.0));
    // g is -a (near_double_roots) or has b's sign (two_roots).
    estimate_of<vec<W>> r;
    vmask<W> far_first;
    if constexpr (A == arith::fused) {
        r = near_double_roots(a, b, dh, dl);
        far_first = a > splat<W>(0.0);
    } else {
        r = two_roots<A>(b, c, A4, high_half(A4), dh, dl, sqrt_of(dh));
        far_first = b < splat<W>(0.0);
    }
    vec<W> y1, y2;
    const vmask<W> near_left = place_both<W, scaled>(r, far_first, m, &y1, &y2);
    // The double root -b/(2a), rounded once from the given coefficients.
    const vec<W> root = (-0.5 * select(near_one, gb, splat<W>(1.0))) / select(near_one, ga, splat<W>(1.0));
    out->one = near_one;
    out->two = out->two | near_two;
    out->x1 = select(near_two, y1, select(near_one, root, out->x1));
    out->x2 = select(near_two, y2, out->x2);
    out->left = out->left | (near_two & near_left);
}

template <int W, arith A, bool scaled>
KVADRATNA_INLINE lanes_answer<W> window_lanes(vec<W> a, vec<W> b, vec<W> c, vec<W> ga, vec<W> gb, ivec<W> m)
{
    vmask<W> near;
    unsigned nears;
    lanes_answer<W> out = window_far<W, A, scaled>(a, b, c, m, &near, &nears);
    if (nears != 0)
        window_near<W, A, scaled>(a, b, c, ga, gb, m, near, &out);
    return out;
}

// The square-root way: a y^2 + c = 0 rescaled, +-y back by 2^m.
template <int W, arith A>
KVADRATNA_INLINE lanes_answer<W> square_root_lanes(vec<W> as, vec<W> cs, ivec<W> m)
{
    const pair_of<vec<W>> e = square_root_estimate<A>(as, cs);
    vec<W> x;
    const vmask<W> kept = certain_back(e.hi, e.lo, m, &x);
    const vec<W> x1 = copysign_of(x, as);
    return {none_of<W>(), ~none_of<W>(), x1, -x1, ~kept};
}

// The quotients' way: -c/b and -b/a, the root with +sqrt(D) the near one
// for b > 0; a near one that may lie halfway between two subnormals is
// left to quotients itself.
template <int W>
KVADRATNA_INLINE lanes_answer<W> quotient_lanes(vec<W> a, vec<W> b, vec<W> c)
{
    const vec<W> near = -c / b, far = -b / a;
    const ivec<W> ec = field_of(c), eb = field_of(b);
    const vmask<W> midpoint = below(ec - eb - splat_bits<W>(static_cast<std::uint64_t>(midpoint_exponent_low)),
                                    splat_bits<W>(midpoint_exponent_high - midpoint_exponent_low + 1));
    const vmask<W> near_first = b > splat<W>(0.0);
    return {none_of<W>(), ~none_of<W>(), select(near_first, near, far), select(near_first, far, near), midpoint};
}

template <int W>
KVADRATNA_INLINE vec<W> load(const double* p)
{
    vec<W> x;
    std::memcpy(&x.v, p, sizeof x.v);
    return x;
}

template <int W>
KVADRATNA_INLINE void store(double* p, vec<W> x)
{
    std::memcpy(p, &x.v, sizeof x.v);
}

// all_in_window for each element.
template <int W>
KVADRATNA_INLINE vmask<W> in_window(vec<W> a, vec<W> b, vec<W> c)
{
    const ivec<W> field = splat_bits<W>(std::uint64_t{0x7ff} << 52);
    const ivec<W> low = splat_bits<W>(static_cast<std::uint64_t>(1023 - window_exponent) << 52);
    // Below 512 << 52 as an unsigned number: nothing left once shifted by
    // 61, as window_exponent's 512 is 2^9.
    static_assert(2 * window_exponent == 1 << 9, "the shift is the window's width");
    const ivec<W> spread = ((bits_of(a) & field) - low) | ((bits_of(b) & field) - low) | ((bits_of(c) & field) - low);
    return {ivec<W>{spread.v >> 61}.v == splat_bits<W>(0).v};
}

struct arrays {
    const double *a, *b, *c;
    int* count;
    double *x1, *x2;
};

// Each element's answer into its slots, as solve_quadratic_exact writes
// them; the ones left, by solve_quadratic_exact.
template <int W>
KVADRATNA_INLINE void scatter(const lanes_answer<W>& r, const std::size_t* at, int n, const arrays& io)
{
    const unsigned one = which(r.one), two = which(r.two), left = which(r.left);
    for (int i = 0; i < n; ++i) {
        const std::size_t j = at[i];
        if (left >> i & 1) {
            io.count[j] = solve_quadratic_exact(io.a[j], io.b[j], io.c[j], &io.x1[j], &io.x2[j]);
            continue;
        }
        io.count[j] = (one >> i & 1) + 2 * (two >> i & 1);
        if ((one | two) >> i & 1)
            io.x1[j] = r.x1.v[i];
        if (two >> i & 1)
            io.x2[j] = r.x2.v[i];
    }
}

enum class lane_way { window, scaled, square_root, quotients };

// Equations outside the window are taken a few hundred at a time: each
// one's way first, then each way's together.
constexpr int pending_size = 256;

// plan_by_exponents for W equations whose coefficients are all normal,
// from the biased exponent fields fa, fb, fc (the bias cancels in delta and
// e_c - e_a): the masks of the ways, and x = 2^m y and 2^k for the
// square-root way.
template <int W>
struct lanes_plan {
    vmask<W> quotients, scaled, square_root, no_root;
    ivec<W> m, k;
};

template <int W>
KVADRATNA_INLINE lanes_plan<W> plan_lanes(vec<W> a, vec<W> c, ivec<W> fa, ivec<W> fb, ivec<W> fc)
{
    const ivec<W> delta = ivec<W>{fb.v + fb.v} - fa - fc, spread = fc - fa;
    // m = spread / 2, rounded toward zero as C++ divides: the shift is
    // arithmetic on spread + 2^40 (|spread| < 2^12).
    const ivec<W> toward_zero = spread + ivec<W>{spread.v >> 63} + splat_bits<W>(std::uint64_t{1} << 40);
    const ivec<W> m = ivec<W>{toward_zero.v >> 1} - splat_bits<W>(std::uint64_t{1} << 39);
    const vmask<W> with_b = at_least(delta, square_root_delta + 1), quotient = at_least(delta, quotients_delta);
    const vmask<W> one_sign = {((bits_of(a).v ^ bits_of(c).v) >> 63) - 1};  // all ones where the signs agree
    const ivec<W> top = signed_max(fa + ivec<W>{m.v + m.v}, fc);
    return {quotient, with_b & ~quotient, ~with_b & ~one_sign, ~with_b & one_sign, m,
            splat_bits<W>(1023) - top};
}

// W equations at i, of which the elements in other lie outside the window,
// solved where their way allows it here: the quotients, the square-root way
// and no root. The elements left to solve_quadratic_exact come back in the
// low W bits (zeros, subnormals, infinities, NaN, and what these ways leave
// undecided), the rescaled window's above them. The others' slots are
// stored as they were; an element not of a way is given an equation of it
// (1, -3, 2, or x^2 - 4 = 0) meanwhile.
template <int W, arith A>
KVADRATNA_INLINE unsigned outside_block(std::size_t i, const arrays& io, unsigned other)
{
    const vec<W> ga = load<W>(io.a + i), gb = load<W>(io.b + i), gc = load<W>(io.c + i);
    const ivec<W> fa = field_of(ga), fb = field_of(gb), fc = field_of(gc);
    // A field f is a normal number's where (f + 1) mod 2^11 is 2 or more:
    // 0 (zero and subnormals) and 0x7ff (infinities, NaN) make 1 and 0.
    const ivec<W> wrap = splat_bits<W>(0x7ff), one = splat_bits<W>(1);
    const ivec<W> least = signed_min(signed_min((fa + one) & wrap, (fb + one) & wrap), (fc + one) & wrap);
    const vmask<W> normal = at_least(least, 2);
    const lanes_plan<W> p = plan_lanes(ga, gc, fa, fb, fc);
    const vmask<W> quot = normal & p.quotients, root = normal & p.square_root, none = normal & p.no_root;
    const lanes_answer<W> q = quotient_lanes(select(quot, ga, splat<W>(1.0)), select(quot, gb, splat<W>(-3.0)),
                                             select(quot, gc, splat<W>(2.0)));
    // Rescaled exactly on the exponent fields (first_stage_scaled).
    const ivec<W> m = select(root, p.m, splat_bits<W>(0)), k = select(root, p.k, splat_bits<W>(0));
    const vec<W> as = from_bits_of(bits_of(select(root, ga, splat<W>(1.0))) + ivec<W>{(k.v + m.v + m.v) << 52});
    const vec<W> cs = from_bits_of(bits_of(select(root, gc, splat<W>(-4.0))) + ivec<W>{k.v << 52});
    const lanes_answer<W> r = square_root_lanes<W, A>(as, cs, m);
    const vmask<W> two = (quot & ~q.left) | (root & ~r.left);
    const vec<W> x1 = select(quot, q.x1, r.x1), x2 = select(quot, q.x2, r.x2);
    store(io.x1 + i, select(two, x1, load<W>(io.x1 + i)));
    store(io.x2 + i, select(two, x2, load<W>(io.x2 + i)));
    typedef int counts __attribute__((vector_size(4 * W)));
    counts number;
    std::memcpy(&number, io.count + i, sizeof number);
    const counts mask = __builtin_convertvector(two.v | none.v, counts) != 0;
    number = mask ? __builtin_convertvector(select(two, splat<W>(2.0), splat<W>(0.0)).v, counts) : number;
    std::memcpy(io.count + i, &number, sizeof number);
    const unsigned scaled = which(normal & p.scaled) & other;
    return (other & ~which(two | none) & ~scaled) | scaled << W;
}

// Up to W equations of one way, gathered from the arrays at at[0..n), with
// x = 2^m y and the common 2^k of the rescaled ways, solved by that way;
// the elements beyond n are given 1, -3, 2 (x^2 - 4 = 0 on the square-root
// way), whose steps raise no floating-point exception, nor do the ways' own:
// so none is raised that an answer does not bring.
template <int W, arith A, lane_way way>
KVADRATNA_INLINE void solve_gathered(const std::size_t* at, const int* ms, const int* ks, int n, const arrays& io)
{
    vec<W> a = splat<W>(1.0), b = splat<W>(way == lane_way::square_root ? 0.0 : -3.0),
           c = splat<W>(way == lane_way::square_root ? -4.0 : 2.0);
    ivec<W> m = splat_bits<W>(0), k = splat_bits<W>(0);
    for (int i = 0; i < n; ++i) {
        a.v[i] = io.a[at[i]];
        b.v[i] = io.b[at[i]];
        c.v[i] = io.c[at[i]];
        m.v[i] = static_cast<std::uint64_t>(ms[i]);
        k.v[i] = static_cast<std::uint64_t>(ks[i]);
    }
    lanes_answer<W> r;
    if constexpr (way == lane_way::window) {
        r = window_lanes<W, A, false>(a, b, c, a, b, m);
    } else if constexpr (way == lane_way::quotients) {
        r = quotient_lanes(a, b, c);
    } else {
        // All three are normal, and so are the rescaled ones: scaled exactly
        // on the exponent fields (first_stage_scaled).
        const ivec<W> top = k + ivec<W>{m.v + m.v};
        const vec<W> as = from_bits_of(bits_of(a) + ivec<W>{top.v << 52});
        const vec<W> cs = from_bits_of(bits_of(c) + ivec<W>{k.v << 52});
        if constexpr (way == lane_way::scaled) {
            const vec<W> bs = from_bits_of(bits_of(b) + ivec<W>{(k.v + m.v) << 52});
            r = window_lanes<W, A, true>(as, bs, cs, a, b, m);
        } else {
            r = square_root_lanes<W, A>(as, cs, m);
        }
    }
    scatter(r, at, n, io);
}

// The elements of one way among n classified ones, W at a time.
template <int W, arith A, lane_way way>
KVADRATNA_INLINE void solve_way(const std::size_t* at, const unsigned char* ways, const int* ms, const int* ks,
                                int n, const arrays& io)
{
    using kvadratna::fast::route;
    std::size_t those[pending_size];
    int m[pending_size], k[pending_size], count = 0;
    for (int i = 0; i < n; ++i) {
        // Written whatever the way, kept where it is this one: no branch.
        those[count] = at[i];
        m[count] = ms[i];
        k[count] = ks[i];
        count += ways[i] == static_cast<unsigned char>(way == lane_way::quotients ? route::quotients
                                                       : way == lane_way::scaled  ? route::scaled
                                                                                  : route::square_root);
    }
    for (int i = 0; i < count; i += W)
        solve_gathered<W, A, way>(those + i, m + i, k + i, count - i < W ? count - i : W, io);
}

// What window_block hands its kernels' near_block: the block's
// coefficients, sanitized, where d lies near zero, and the answer so far.
template <int W>
struct near_zero_block {
    vec<W> a, b, c;
    vmask<W> near;
    lanes_answer<W> answer;
};

template <int W, arith A>
KVADRATNA_INLINE void near_block(near_zero_block<W>* z)
{
    window_near<W, A, false>(z->a, z->b, z->c, z->a, z->b, splat_bits<W>(0), z->near, &z->answer);
}

template <int W, arith A, class K>
KVADRATNA_INLINE unsigned window_block(std::size_t i, const arrays& io);

// Blocks from i on, each in the window or outside it as its elements lie,
// the rescaled window's elements outside it listed in pending for
// solve_pending, until a block leaves elements to solve_quadratic_exact
// (*alone says which) or the list is near full: the block where it stopped,
// or n, past the last whole one. A run of blocks in one call, so that the
// constants are set once for many.
template <int W, arith A, class K>
KVADRATNA_INLINE std::size_t window_run(std::size_t i, std::size_t n, const arrays& io, unsigned* alone,
                                        std::size_t* pending, int* waiting)
{
    int listed = *waiting;
    for (; i + W <= n; i += W) {
        const unsigned r = window_block<W, A, K>(i, io);
        unsigned left = r & ((1u << W) - 1);
        if (const unsigned other = r >> W) {
            const unsigned o = outside_block<W, A>(i, io, other), scaled = o >> W;
            left |= o & ((1u << W) - 1);
            // Each element of the rescaled way written to the list, kept
            // where it is one: no branch on which.
            for (int l = 0; l < W; ++l) {
                pending[listed] = i + static_cast<std::size_t>(l);
                listed += static_cast<int>(scaled >> l & 1);
            }
        }
        if (left != 0 || listed > pending_size - W) {
            *alone = left;
            *waiting = listed;
            return i;
        }
    }
    *alone = 0;
    *waiting = listed;
    return i;
}

template <int W, arith A, class K>
KVADRATNA_INLINE unsigned window_block(std::size_t i, const arrays& io)
{
    const vec<W> ga = load<W>(io.a + i), gb = load<W>(io.b + i), gc = load<W>(io.c + i);
    const vmask<W> in = in_window(ga, gb, gc);
    const unsigned other = ~which(in) & ((1u << W) - 1);
    if (other == (1u << W) - 1)
        return other << W;
    vec<W> a = ga, b = gb, c = gc;
    if (other != 0) {
        a = select(in, ga, splat<W>(1.0));
        b = select(in, gb, splat<W>(-3.0));
        c = select(in, gc, splat<W>(2.0));
    }
    vmask<W> near;
    unsigned nears;
    lanes_answer<W> r = window_far<W, A, false>(a, b, c, splat_bits<W>(0), &near, &nears);
    if (nears != 0) {
        near_zero_block<W> z{a, b, c, near, r};
        K::near(&z);
        r = z.answer;
    }
    r.one = in & r.one;
    r.two = in & r.two;
    store(io.x1 + i, select(r.one | r.two, r.x1, load<W>(io.x1 + i)));
    store(io.x2 + i, select(r.two, r.x2, load<W>(io.x2 + i)));
    // The counts by a conversion of doubles, one instruction where 64-bit
    // integers would take several.
    typedef int counts __attribute__((vector_size(4 * W)));
    const vec<W> number = select(r.two, splat<W>(2.0), from_bits_of(r.one & bits_of(splat<W>(1.0))));
    const counts n = __builtin_convertvector(number.v, counts);
    std::memcpy(io.count + i, &n, sizeof n);
    return which(in & r.left) | other << W;
}

// n equations outside the window, at at[0..n): each one's way, from its
// exponent fields alone as solve_outside takes it, then each way's
// equations together, a vector at a time; zeros, subnormals, infinities and
// NaN alone, by solve_quadratic_exact.
template <int W, arith A>
KVADRATNA_INLINE void solve_pending(const std::size_t* at, int n, const arrays& io)
{
    using kvadratna::fast::route;
    unsigned char ways[pending_size];
    int ms[pending_size], ks[pending_size];
    for (int i = 0; i < n; ++i) {
        const std::size_t j = at[i];
        const int fa = static_cast<int>(to_bits(io.a[j]) >> 52 & 0x7ff), fb = static_cast<int>(to_bits(io.b[j]) >> 52 & 0x7ff),
                  fc = static_cast<int>(to_bits(io.c[j]) >> 52 & 0x7ff);
        const bool alone = static_cast<unsigned>(fa - 1) >= 0x7fe || static_cast<unsigned>(fb - 1) >= 0x7fe ||
                           static_cast<unsigned>(fc - 1) >= 0x7fe;
        const plan p = plan_by_exponents(fa - 1023, fb - 1023, fc - 1023, false,
                                         std::signbit(io.a[j]) == std::signbit(io.c[j]));
        ways[i] = static_cast<unsigned char>(static_cast<int>(p.way) | static_cast<int>(alone) << 7);
        ms[i] = p.m;
        ks[i] = p.k;
    }
    solve_way<W, A, lane_way::quotients>(at, ways, ms, ks, n, io);
    solve_way<W, A, lane_way::scaled>(at, ways, ms, ks, n, io);
    solve_way<W, A, lane_way::square_root>(at, ways, ms, ks, n, io);
    // No root: a count of 0, stored over what the other ways stored (kept
    // where it is theirs) rather than behind a branch on which.
    for (int i = 0; i < n; ++i)
        io.count[at[i]] *= ways[i] != static_cast<unsigned char>(route::no_root);
    for (int i = 0; i < n; ++i)
        if (ways[i] >> 7)
            io.count[at[i]] = solve_quadratic_exact(io.a[at[i]], io.b[at[i]], io.c[at[i]], &io.x1[at[i]], &io.x2[at[i]]);
}

// The loop over the arrays, in plain scalar code: runs of blocks to the
// kernels' window, what they leave alone to solve_quadratic_exact, and the
// rescaled window's elements outside it gathered a few hundred at a time
// for solve_pending. K's functions are the kernels compiled for their CPU,
// each apart, so that its registers are its own.
template <class K>
KVADRATNA_INLINE void batch(std::size_t n, const arrays& io)
{
    constexpr int W = K::width;
    std::size_t pending[pending_size];
    int waiting = 0;
    std::size_t i = 0;
    for (;; i += W) {
        unsigned alone;
        i = K::window(i, n, io, &alone, pending, &waiting);
        if (waiting > pending_size - W) {
            solve_pending<W, K::arithmetic>(pending, waiting, io);
            waiting = 0;
        }
        if (i + W > n)
            break;
        for (; alone != 0; alone &= alone - 1) {
            const std::size_t j = i + static_cast<std::size_t>(trailing_zeros(alone));
            io.count[j] = solve_quadratic_exact(io.a[j], io.b[j], io.c[j], &io.x1[j], &io.x2[j]);
        }
    }
    solve_pending<W, K::arithmetic>(pending, waiting, io);
    for (; i < n; ++i)
        io.count[i] = solve_quadratic_exact(io.a[i], io.b[i], io.c[i], &io.x1[i], &io.x2[i]);
}

// The kernels for one CPU: the whole loop compiled for it, the window's
// runs and blocks near zero apart, each a function of its own, so that its
// registers are its own.
#define KVADRATNA_KERNELS(name, target, w, a)                                                                        \
    struct name {                                                                                                    \
        static constexpr int width = w;                                                                              \
        static constexpr arith arithmetic = a;                                                                       \
        target static std::size_t window(std::size_t i, std::size_t n, const arrays& io, unsigned* alone,          \
                                         std::size_t* pending, int* waiting)                                         \
        {                                                                                                            \
            return window_run<w, a, name>(i, n, io, alone, pending, waiting);                                        \
        }                                                                                                            \
        target static void near(near_zero_block<w>* z) { near_block<w, a>(z); }                                      \
        target static void run(std::size_t n, const arrays& io) { batch<name>(n, io); }                              \
    }

#if defined(__x86_64__)
KVADRATNA_KERNELS(avx512, KVADRATNA_NOINLINE __attribute__((target("avx512f,avx512dq,avx2,fma"))), 8, arith::fused);
KVADRATNA_KERNELS(avx2, KVADRATNA_NOINLINE __attribute__((target("avx2,fma"))), 4, arith::fused);
KVADRATNA_KERNELS(sse2, KVADRATNA_NOINLINE, 2, arith::plain);
#else
KVADRATNA_KERNELS(neon, KVADRATNA_NOINLINE, 2, arith::fused);
#endif
#endif


}  // namespace

namespace kvadratna {
namespace fast {

int solve_binary(double a, double b, double c, double* x1, double* x2)
{
    return solve_here(a, b, c, x1, x2, second_then_give_up);
}

int solve_binary_plain(double a, double b, double c, double* x1, double* x2)
{
    return solve_plain(a, b, c, x1, x2, second_then_give_up);
}

// The fused arithmetic where there is one is solve_here's own choice.
int solve_binary_fused(double a, double b, double c, double* x1, double* x2)
{
    return solve_here(a, b, c, x1, x2, second_then_give_up);
}

int solve_binary_first_stage(double a, double b, double c, double* x1, double* x2)
{
    return solve_here(a, b, c, x1, x2, give_up);
}

bool fused_available() { return has_fused(); }

batch_kernel batch_kernel_here()
{
#if defined(KVADRATNA_BATCH_KERNELS) && defined(__x86_64__)
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma"))
        return batch_kernel::sse2;
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") ? batch_kernel::avx512
                                                                                    : batch_kernel::avx2;
#elif defined(KVADRATNA_BATCH_KERNELS)
    return batch_kernel::neon;
#else
    return batch_kernel::loop;
#endif
}

int solve_exact_plain(double a, double b, double c, double* x1, double* x2)
{
    return solve_plain(a, b, c, x1, x2, second_then_exact);
}

int solve_exact_fused(double a, double b, double c, double* x1, double* x2)
{
    return solve_here(a, b, c, x1, x2, second_then_exact);
}

route route_of(double a, double b, double c) { return plan_for(a, b, c).way; }

}  // namespace fast
}  // namespace kvadratna

int solve_quadratic_exact(double a, double b, double c, double* x1, double* x2)
{
    return solve_here(a, b, c, x1, x2, second_then_exact);
}

// As the fused arithmetic is chosen, by the compiler runtime's CPUID word on
// each call: no state of the library's own.
void solve_quadratic_exact_batch(size_t n, const double* a, const double* b, const double* c, int* count,
                                 double* x1, double* x2)
{
    using kvadratna::fast::batch_kernel;
#if defined(KVADRATNA_BATCH_KERNELS)
    const arrays io{a, b, c, count, x1, x2};
    switch (kvadratna::fast::batch_kernel_here()) {
#if defined(__x86_64__)
    case batch_kernel::avx512:
        avx512::run(n, io);
        return;
    case batch_kernel::avx2:
        avx2::run(n, io);
        return;
    case batch_kernel::sse2:
        sse2::run(n, io);
        return;
#else
    case batch_kernel::neon:
        neon::run(n, io);
        return;
#endif
    default:
        break;
    }
#endif
    for (size_t i = 0; i < n; ++i)
        count[i] = solve_quadratic_exact(a[i], b[i], c[i], &x1[i], &x2[i]);
}
