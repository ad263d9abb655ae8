#include "kvadratna/quadratic.h"

#include "binary64.h"
#include "exact.h"
#include "quadratic_fast.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

// Notation for the bounds: u = 2^-53, the unit roundoff; fl(x) is x rounded
// to nearest; D = b*b - 4*a*c exactly, S = sqrt(D). Every bound in the window
// assumes that no operation overflows or meets a subnormal, which the window
// guarantees.

// Fused multiply-add, where the hardware has it: wherever the build targets
// only CPUs that have it (aarch64, s390x, -march=native), and on x86-64,
// where each call asks the CPU. That answer is the compiler runtime's, read
// from CPUID once before main (__builtin_cpu_supports), so this code keeps
// no state of its own: no function pointer to initialize, race over or
// resolve at load time, which Windows could not do anyway. A correctly
// rounded result is unique, so both paths give the same bits, each bound
// proven for its own arithmetic. Elsewhere (32-bit x86, other compilers)
// there is no fused path.
#if defined(__GNUC__) && (defined(__FP_FAST_FMA) || defined(__FMA__) || defined(__aarch64__) || defined(__s390x__))
#define KVADRATNA_FUSED 1
#define KVADRATNA_FUSED_TARGET
#elif defined(__GNUC__) && defined(__x86_64__)
#define KVADRATNA_FUSED 2
#define KVADRATNA_FUSED_TARGET __attribute__((target("fma")))
#else
#define KVADRATNA_FUSED 0
#endif

// The fused path is compiled for FMA only inside the functions that carry
// KVADRATNA_FUSED_TARGET, so everything they share with the plain path is
// inlined into them, at every optimization level.
#if defined(_MSC_VER)
#define KVADRATNA_INLINE __forceinline
#else
#define KVADRATNA_INLINE inline __attribute__((always_inline))
#endif

namespace {

using kvadratna::from_bits;
using kvadratna::to_bits;

// Two doubles that take the same steps, one per lane: both roots, or two
// products. Each lane is plain binary64 arithmetic, so GCC and Clang's vector
// types round exactly as the portable pair does.
#if defined(__GNUC__)
typedef double lanes __attribute__((vector_size(16)));
typedef std::uint64_t lane_bits __attribute__((vector_size(16)));
typedef std::int64_t lane_mask __attribute__((vector_size(16)));

KVADRATNA_INLINE lanes both(double x, double y) { return lanes{x, y}; }
KVADRATNA_INLINE double lane(lanes v, int i) { return v[i]; }
KVADRATNA_INLINE lanes with_bits(lanes v, std::uint64_t add, std::uint64_t keep)
{
    return (lanes)(((lane_bits)v + add) & keep);
}
KVADRATNA_INLINE bool both_equal(lanes x, lanes y)
{
    const lane_mask eq = x == y;
    return (eq[0] & eq[1]) != 0;
}
// v as it is where s < 0, its lanes swapped otherwise: a mask, not a branch.
KVADRATNA_INLINE lanes swapped_unless_negative(lanes v, double s)
{
    const lane_bits keep = (lane_bits)(both(s, s) < both(0.0, 0.0));
    return (lanes)(((lane_bits)v & keep) | ((lane_bits)lanes{v[1], v[0]} & ~keep));
}
#else
struct lanes {
    double v[2];
};

lanes both(double x, double y) { return {{x, y}}; }
double lane(lanes v, int i) { return v.v[i]; }
lanes operator+(lanes x, lanes y) { return {{x.v[0] + y.v[0], x.v[1] + y.v[1]}}; }
lanes operator-(lanes x, lanes y) { return {{x.v[0] - y.v[0], x.v[1] - y.v[1]}}; }
lanes operator-(lanes x) { return {{-x.v[0], -x.v[1]}}; }
lanes operator*(lanes x, lanes y) { return {{x.v[0] * y.v[0], x.v[1] * y.v[1]}}; }
lanes operator*(double x, lanes y) { return {{x * y.v[0], x * y.v[1]}}; }
lanes with_bits(lanes v, std::uint64_t add, std::uint64_t keep)
{
    return {{from_bits((to_bits(v.v[0]) + add) & keep), from_bits((to_bits(v.v[1]) + add) & keep)}};
}
bool both_equal(lanes x, lanes y) { return x.v[0] == y.v[0] && x.v[1] == y.v[1]; }
lanes swapped_unless_negative(lanes v, double s) { return s < 0.0 ? v : lanes{{v.v[1], v.v[0]}}; }
#endif

// x*y + z rounded once. The builtin, not std::fma: GCC turns std::fma into a
// call to the C library when it does not optimize, and that may be software.
// Without hardware FMA it is declared only, so no path can call it.
#if KVADRATNA_FUSED
KVADRATNA_INLINE double mul_add(double x, double y, double z) { return __builtin_fma(x, y, z); }
KVADRATNA_INLINE lanes mul_add(lanes x, lanes y, lanes z)
{
    return both(mul_add(lane(x, 0), lane(y, 0), lane(z, 0)), mul_add(lane(x, 1), lane(y, 1), lane(z, 1)));
}
#else
template <class T>
T mul_add(T x, T y, T z);
#endif

// The arithmetic a path is written in: binary64 operations alone, or with
// fused multiply-add as well.
enum class arith { plain, fused };

// The high half of a split: x rounded to 26 significant bits, by adding half
// of the 27 bits dropped. The low half x - hi is exact and has at most 26
// bits with its sign (|lo| <= 2^26 ulp(x)), so halves multiply exactly: the
// split Veltkamp's method gives, with no multiplication that could overflow.
KVADRATNA_INLINE lanes high_half(lanes x)
{
    return with_bits(x, std::uint64_t{1} << 26, ~((std::uint64_t{1} << 27) - 1));
}

// x truncated to 26 significant bits, below |x| by less than 2^-25 |x|.
KVADRATNA_INLINE lanes truncated(lanes x) { return with_bits(x, 0, ~((std::uint64_t{1} << 27) - 1)); }

KVADRATNA_INLINE lanes magnitude(lanes x) { return with_bits(x, 0, ~(std::uint64_t{1} << 63)); }

// Half the distance from |y| down to the next double: the smaller half-width
// of |y|'s rounding interval (the one above a power of two is twice as wide).
KVADRATNA_INLINE lanes half_gap_below(lanes y)
{
    const lanes m = magnitude(y);
    return 0.5 * (m - with_bits(m, ~std::uint64_t{0}, ~std::uint64_t{0}));
}

// x*y + z: rounded once on the fused path, twice on the plain one, so that
// both share one formula; a bound that allows for the plain path's two
// roundings holds for the fused path's one.
template <arith A, class T>
KVADRATNA_INLINE T madd(T x, T y, T z)
{
    if constexpr (A == arith::fused)
        return mul_add(x, y, z);
    else
        return x * y + z;
}

struct pair {
    double hi, lo;
};

struct low_parts_of {
    double bb, ac;
};

// b*b - bb and A*c - ac exactly, for bb = fl(b*b) and ac = fl(A*c): a fused
// multiply-add each, or Dekker's products from the halves (each partial sum
// is a representable multiple of ulp(x) ulp(y)).

template <arith A>
KVADRATNA_INLINE low_parts_of low_parts(double b, double A4, double c, double bb, double ac)
{
    if constexpr (A == arith::fused) {
        return {mul_add(b, b, -bb), mul_add(A4, c, -ac)};
    } else {
        const lanes x = both(b, A4), y = both(b, c), p = both(bb, ac);
        const lanes xh = high_half(x), xl = x - xh, yh = high_half(y), yl = y - yh;
        const lanes lo = (((xh * yh - p) + xh * yl) + xl * yh) + xl * yl;
        return {lane(lo, 0), lane(lo, 1)};
    }
}

// x + y = hi + lo exactly, hi = fl(x + y), in either order (Knuth's TwoSum).
KVADRATNA_INLINE pair two_sum(double x, double y)
{
    const double s = x + y;
    const double yv = s - x;
    const double xv = s - yv;
    return {s, (x - xv) + (y - yv)};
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
// that a bound takes as exact has its lowest bit above 2^-900: no operation
// overflows, and none that a bound relies on meets a subnormal. The test
// takes the three exponent fields at once: each, less that of 2^-256, lies
// in [0, 512) exactly in the window, and a zero, a subnormal, an infinity or
// a NaN wraps or lands beyond, so one OR tells.
KVADRATNA_INLINE bool all_in_window(double a, double b, double c)
{
    constexpr std::uint64_t field = std::uint64_t{0x7ff} << 52, low = std::uint64_t{1023 - 256} << 52;
    return (((to_bits(a) & field) - low) | ((to_bits(b) & field) - low) | ((to_bits(c) & field) - low)) <
           std::uint64_t{512} << 52;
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

// floor(log2 |x|) for finite nonzero x, subnormals included (scaled up by
// 2^64 first, exactly).
int exponent_of(double x)
{
    const int biased = static_cast<int>(to_bits(x) >> 52 & 0x7ff);
    if (biased != 0)
        return biased - 1023;
    return static_cast<int>(to_bits(x * 0x1p64) >> 52 & 0x7ff) - 1023 - 64;
}

// 2^n, for -1022 <= n <= 1023.
double power_of_two(int n) { return from_bits(static_cast<std::uint64_t>(n + 1023) << 52); }

// x 2^n for |n| <= 2000, in two steps: first by 2^(n - f), |n - f| <= 1000
// less, then by 2^f, f = n clamped to [-1000, 1000]. Only the second can
// round, so the product is rounded once wherever x 2^(n - f) is normal or x
// is scaled up: exactly where it is normal, once into the subnormals below.
double times_power_of_two(double x, int n)
{
    const int f = n < -1000 ? -1000 : (n > 1000 ? 1000 : n);
    return x * power_of_two(n - f) * power_of_two(f);
}

// The same for normal x where x 2^n is normal or beyond it: exactly, on
// the exponent field, and +-inf past DBL_MAX.
KVADRATNA_INLINE double normal_times_power_of_two(double x, int n)
{
    const std::uint64_t u = to_bits(x);
    if (static_cast<int>(u >> 52 & 0x7ff) + n >= 0x7ff)
        return std::copysign(HUGE_VAL, x);
    return from_bits(u + (static_cast<std::uint64_t>(static_cast<std::int64_t>(n)) << 52));
}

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
struct estimate {
    lanes y, ye;  // two_roots: the far root in lane 0, the near one in lane 1
    double g;     // below 0 where lane 0 is the root with +sqrt(D), x1
};

template <arith A>
KVADRATNA_INLINE estimate two_roots(double b, double c, double A4, double A_hi, double d, double dl, double s)
{
    // r = d + dl - s*s. Plain: s = s_hi + s_lo, so s*s = s_hi^2 + 2 s_hi s_lo
    // + s_lo^2 exactly; d - s_hi^2 is exact (Sterbenz), and the rest of r
    // rounds off at most 2^-94.4 d. Fused: d - s*s is one fma, exact where s
    // is the root of d (the remainder of a square root is a double) and
    // rounded once, by u 2^-42.99 d, where it is not; then the sum rounds
    // by 2^-94.8 d. Either way |r| <= 2^-41.8 d.
    const double sb = std::copysign(s, b);
    const pair g = two_sum(b, sb);
    const lanes sg = high_half(both(s, g.hi));
    double r;
    if constexpr (A == arith::fused) {
        r = mul_add(-s, s, d) + dl;
    } else {
        const double s_hi = lane(sg, 0), s_lo = s - s_hi;
        r = (((d - s_hi * s_hi) - (s_hi + s_hi) * s_lo) - s_lo * s_lo) + dl;
    }

    // One division, off the critical path, for 1/A within 3.0001 u and
    // sign(b)/s within 6.0002 u + 2^-43 (s may be the root of d'): ample, as
    // they scale corrections only.
    const double R = 1.0 / (A4 * d);
    const double i_A = R * d;
    const double i_sb = (R * A4) * sb;

    // S = s + r/(2s) - r^2/(8 s^3) + ..., and the dropped square term is below
    // 2^-86.6 s. With D's own error, r's rounding and the correction's own
    // (7 u + 2^-43 of it), G = g.hi + gl within 2^-85.8 |G|, and
    // |gl| <= 2^-42.6 |g.hi|.
    const double gl = madd<A>(0.5 * r, i_sb, g.lo);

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
    const double i_g = 1.0 / g.hi;
    double i_G = i_g;
    if constexpr (A == arith::plain)
        i_G = i_g * madd<A>(-gl, i_g, 1.0);
    const lanes q = both((-2.0 * g.hi) * i_A, (-2.0 * c) * i_g);
    const lanes numerator = both(-2.0 * g.hi, -2.0 * c);
    lanes x, remainder;
    if constexpr (A == arith::fused) {
        x = q;
        remainder = mul_add(-x, both(A4, g.hi), numerator);
    } else {
        x = truncated(q);
        const double g_hi = lane(sg, 1);
        remainder = (numerator - x * both(A_hi, g_hi)) - x * both(A4 - A_hi, g.hi - g_hi);
    }
    const double n = lane(x, 1);
    const lanes correction = madd<A>(-both(2.0, n), both(gl, gl), remainder) * both(i_A, i_G);

    // x + correction = y + ye exactly, |ye| <= ulp(y)/2 (Fast2Sum: the
    // correction is below 2^-24 |x|).
    const lanes y = x + correction;
    // g.hi > 0 makes the far root the one with -sqrt(D), g.hi < 0 the one
    // with +sqrt(D).
    return {y, correction - (y - x), g.hi};
}

// x y = hi + lo exactly (Dekker's product from the halves), where x y and its
// lowest bit are normal.
pair two_product(double x, double y)
{
    const double p = x * y;
    const lanes h = high_half(both(x, y));
    const double xh = lane(h, 0), xl = x - xh, yh = lane(h, 1), yl = y - yh;
    return {p, (((xh * yh - p) + xh * yl) + xl * yh) + xl * yl};
}

// The sign of the exact sum of n <= 11 doubles: summed into a
// nonoverlapping expansion (Shewchuk's grow-expansion, each TwoSum keeping
// its error), whose largest nonzero component has the sum's sign.
int sign_of_sum(const double* terms, int n)
{
    double e[11];
    int k = 0;
    for (int j = 0; j < n; ++j) {
        double t = terms[j];
        for (int i = 0; i < k; ++i) {
            const pair s = two_sum(t, e[i]);
            e[i] = s.lo;
            t = s.hi;
        }
        e[k++] = t;
    }
    while (k > 0 && e[k - 1] == 0.0)
        --k;
    return k == 0 ? 0 : (e[k - 1] > 0.0 ? 1 : -1);
}

// The terms of p(y) = a y^2 + b y + c, and those of p'(y) = 2 a y + b, as
// exact products, for coefficients in [2^-166, 2) (or b = 0) and y in
// [2^-168, 2^168], where every product below is exact (Dekker's, each
// lowest bit above 2^-700).
struct polynomial_terms {
    double p[7];
    double slope[3];
    pair ay;
};

polynomial_terms terms_at(double a, double b, double c, double y)
{
    const pair yy = two_product(y, y), p = two_product(a, yy.hi), q = two_product(a, yy.lo), r = two_product(b, y);
    const pair ay = two_product(a, y);
    return {{c, r.lo, r.hi, q.lo, q.hi, p.lo, p.hi}, {b, 2.0 * ay.lo, 2.0 * ay.hi}, ay};
}

// The side of a point t on which the root r of a y^2 + b y + c = 0 lies,
// the one taken with +sqrt(D) (plus) or the other, from the exact signs of
// p(t) and p'(t), however near the other root is: +1 above t, -1 below, 0
// where t is r itself, 2 where the signs cannot be those of two distinct
// real roots. p' is +sqrt(D) at the root with +sqrt(D) and -sqrt(D) at the
// other, and p has a's sign beyond both roots and the other sign between
// them. So between the roots, or on the other one, the root with +sqrt(D)
// lies on a's side of t and the other opposite; beyond both, both lie
// towards the vertex, against the sign of a p'(t).
int side_of_root(int sign, int slope, bool plus, double a)
{
    const int sa = std::signbit(a) ? -1 : 1, own = plus ? 1 : -1;
    if (sign == 0 && slope == own)
        return 0;
    if (sign == 0 || sign * sa < 0)
        return own * sa;
    if (slope != 0)
        return -slope * sa;
    return 2;  // t the vertex and p(t) of a's sign: no real root
}

// y 2^m halfway between two subnormals, h = 2^(-1075-m) from each in y's
// scale, and the root r of a y^2 + b y + c = 0 (as terms_at takes them),
// with +sqrt(D) (plus) or the other, within h of y: x, the double nearest
// r 2^m, from the exact signs of p and p' at y. These place r however near
// the other root lies, as it can beside DBL_MIN: two roots within 2^-50 of
// each other about one midpoint. Where y is r, r 2^m is an exact tie,
// rounded once, to even.
bool place_midpoint(double y, bool plus, int m, double h, double a, double b, double c, double* x)
{
    const polynomial_terms t = terms_at(a, b, c, y);
    const int side = side_of_root(sign_of_sum(t.p, 7), sign_of_sum(t.slope, 3), plus, a);
    if (side == 2)
        return false;
    if (side == 0) {
        *x = times_power_of_two(y, m);
        return true;
    }
    *x = std::copysign(times_power_of_two(y + (side > 0 ? h : -h), m), y);
    return true;
}

// The second stage for a root r of a y^2 + b y + c = 0 (as terms_at takes
// them) where Ziv's test leaves it: y + ye within 2^-75 |y| of r, y and its
// neighbours normal, |ye| <= ulp(y)/2, so that r lies in y's rounding
// interval or in that of y's neighbour on ye's side, and B, the boundary
// between the two, is y + delta with delta the half gap on that side, a
// power of two (the narrower one below a power of two). *z is the double
// nearest r, exactly y or that neighbour, y + 2 delta.
//
// p(B) = p(y) + delta p'(y) + a delta^2 and p'(B) = p'(y) + 2 a delta are
// sums of products that are exact here (delta >= 2^-54 |y| >= 2^-222, so
// the least, 2 delta lo(a y) and a delta^2, have their last bits above
// 2^-800), and their exact signs say on which side of B r lies
// (side_of_root). B is never a root: no equation of doubles has a root
// M 2^f with M odd and of 54 bits (a r and c/r would have to sum to -b, one
// a multiple of M and the other a fraction with M in its denominator), nor
// has a y^2 + c = 0 (rescaled where b is dropped, see solve_rescaled).
bool round_across(double y, double ye, bool plus, double a, double b, double c, double* z)
{
    const double m = std::fabs(y);
    const bool outward = std::signbit(ye) == std::signbit(y);
    const double half = outward ? 0.5 * (from_bits(to_bits(m) + 1) - m) : 0.5 * (m - from_bits(to_bits(m) - 1));
    const double delta = std::copysign(half, ye);
    const polynomial_terms t = terms_at(a, b, c, y);
    const double at_b[] = {t.p[0], t.p[1], t.p[2], t.p[3], t.p[4], t.p[5], t.p[6], (2.0 * delta) * t.ay.lo,
                           (2.0 * delta) * t.ay.hi, delta * b, a * (delta * delta)};
    const double slope_at_b[] = {t.slope[0], t.slope[1], t.slope[2], (2.0 * delta) * a};
    const int sign = sign_of_sum(at_b, 11), side = side_of_root(sign, sign_of_sum(slope_at_b, 4), plus, a);
    if (sign == 0 || side == 2)
        return false;  // never: B is no root, and there are two
    *z = side == (delta > 0.0 ? 1 : -1) ? y + 2.0 * delta : y;
    return true;
}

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
    const double margin = 0x1p-72 * std::fabs(y);
    double x = 0.0;
    if (exponent_of(y) + m >= -1022) {
        const lanes gap = half_gap_below(both(y, y));
        double z = y;
        if (!(std::fabs(ye) + margin < lane(gap, 0)) &&
            !(to.exact_signs && round_across(y, ye, plus, to.sa, to.sb, to.sc, &z)))
            return {0.0, false};
        return {times_power_of_two(z, m), true};
    }
    const double z = times_power_of_two(y, m);
    const double v = y - times_power_of_two(z, -m);
    const double h = power_of_two(-1075 - m);
    if (std::fabs(v) < h)
        return {z, true};
    if (!(std::fabs(ye) > margin)) {
        const bool ok = to.exact_signs && place_midpoint(y, plus, m, h, to.sa, to.sb, to.sc, &x);
        return {x, ok};
    }
    return {std::copysign(times_power_of_two(y + std::copysign(h, ye), m), y), true};
}

// y of the rescaled frame, normal there, as scale_back_rest takes it.
KVADRATNA_INLINE placed scale_back(double y, double ye, bool plus, const destination& to)
{
    if (static_cast<int>(to_bits(y) >> 52 & 0x7ff) - 1023 + to.m >= -1022 &&
        std::fabs(ye) + 0x1p-72 * std::fabs(y) < lane(half_gap_below(both(y, y)), 0))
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
        const lanes widened = e.ye * both(1.0 + 0x1p-16, 1.0 + 0x1p-16);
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
    const double t = (bb + std::fabs(ac)) * 0x1p-10;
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
// exactly, |dl| < 2^-50 dh: v +- w, v = -b/(2a), w = S/(2|a|). Near zero,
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
KVADRATNA_INLINE estimate near_double_roots(double a, double b, double dh, double dl)
{
    const double s = std::sqrt(dh);
    const double R = 1.0 / (a * dh);
    const double ia = R * dh, iD = R * a;
    const double hb = -0.5 * b;
    const double vh = hb * ia;
    const double vl = mul_add(-vh, a, hb) * ia;
    const double r = mul_add(-s, s, dh) + dl;
    const double hia = 0.5 * std::fabs(ia);
    const double wh = s * hia;
    const double wl = (mul_add(-wh, 2.0 * std::fabs(a), s) + (0.5 * r) * (s * iD)) * hia;
    const lanes t = both(vh, vh) + both(wh, -wh);
    const lanes t_lo = both(wh, -wh) - (t - both(vh, vh));
    const lanes low = t_lo + (both(vl, vl) + both(wl, -wl));
    const lanes y = t + low;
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
    const double early = d + t2.hi;
    if (early < -0x1p-51 * std::fabs(t2.hi))
        return 0;
    const pair q = two_sum(d, t2.hi);
    const double dl = q.lo + t2.lo;
#if KVADRATNA_FUSED
    // D = q.hi + dl: where dl is below 2^-50 q.hi, the fused roots need no
    // more of D, and the square root need not wait for D rounded.
    if constexpr (A == arith::fused) {
        if (q.hi > 0x1p50 * std::fabs(dl))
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

// A root y of the rescaled equation a y^2 + b y + c = 0 (as terms_at takes
// them), correctly rounded there, back as x = y 2^m rounded; plus for the
// one with +sqrt(D). Where y 2^m is normal or
// beyond, it is x (see scale_back); below, rounded once, it is x unless it
// lies halfway between two subnormals, where y's 53 bits give no side and
// place_midpoint decides.
bool place(double y, bool plus, int m, double a, double b, double c, double* x)
{
    if (exponent_of(y) + m >= -1022) {
        *x = times_power_of_two(y, m);
        return true;
    }
    const double z = times_power_of_two(y, m);
    const double v = y - times_power_of_two(z, -m);
    const double h = power_of_two(-1075 - m);
    if (std::fabs(v) < h) {
        *x = z;
        return true;
    }
    return place_midpoint(y, plus, m, h, a, b, c, x);
}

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

// Where b*b > 2^106 |4ac| (the exponents say so), the roots are -c/b and
// -b/a, each rounded once: with e = ac/b^2, |e| < 2^-108, they are (-c/b) p
// and (-b/a)/p for p = 2/(1 + sqrt(1 - 4e)) = 1 + e + 2e^2 + ..., within
// |e|/(1 - 4|e|) < 2^-107.99 of the quotients, relatively, and on the side
// that e's sign gives. A quotient of doubles, P 2^i / Q 2^k with P, Q < 2^53,
// and a rounding boundary M 2^f (M < 2^54 odd) differ by a multiple of
// 2^min(i, k+f) over Q 2^k: by nothing, or by more than 2^-107 of the
// smaller. No boundary lies within 2^-107.99 of a quotient, then, unless the
// quotient is one; and it is one only where P = M Q (odd parts), which needs
// M < 2^53: halfway between two subnormals, -c/b = j 2^-1075 with j odd
// (-b/a is never subnormal: |-b/a| > 2^53 sqrt(|c/a|) >= 2^-996). There the
// root lies beyond it (ac > 0) or short of it, and is the neighbour there.
int quotients(double a, double b, double c, double* x1, double* x2)
{
    double near = -c / b;
    const double far = -b / a;
    // Halfway between subnormals |c/b| lies in [2^-1075, 2^-1022), so e_c -
    // e_b in [-1075, -1022]: a test on the coefficients alone, settled
    // before the division is, and rarely true (a test on the quotient
    // would be a coin toss where a quarter of them underflow).
    if (static_cast<unsigned>(exponent_of(c) - exponent_of(b) + 1076) <= 54u) {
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
KVADRATNA_INLINE plan plan_by_exponents(int ea, int eb, int ec, bool b_zero, bool one_sign)
{
    using kvadratna::fast::route;
    // x = 2^m y turns the equation into a 4^m y^2 + b 2^m y + c = 0, and m
    // brings the exponents of a 4^m and c within 1 of each other; 2^k then
    // puts the largest of the three in [1, 2).
    const int m = (ec - ea) / 2;
    const int top = ea + 2 * m > ec ? ea + 2 * m : ec;
    if (!b_zero) {
        const int delta = 2 * eb - ea - ec;
        if (delta >= 110)
            return {route::quotients, 0, 0};
        // b 2^m lies within 2^(delta/2 + 1) of a 4^m and c: all three in
        // [2^-166, 2) after 2^k, deep inside the window.
        if (delta > -330)
            return {route::scaled, m, -(eb + m > top ? eb + m : top)};
    }
    // 4|ac| beyond 2^330 b*b, or b = 0.
    if (one_sign)
        return {route::no_root, 0, 0};
    return {route::square_root, m, -top};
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
template <arith A>
KVADRATNA_INLINE int square_roots(double as, double cs, const destination& to, double* x1, double* x2)
{
    const double s = std::sqrt(-cs / as);
    const double half_inverse = -0.5 / cs;
    double rho;
    if constexpr (A == arith::fused) {
        const double hi = s * s, lo = mul_add(s, s, -hi);
        rho = mul_add(-as, hi, -cs) - as * lo;
    } else {
        const pair sq = two_product(s, s), p = two_product(as, sq.hi);
        rho = ((-cs - p.hi) - p.lo) - as * sq.lo;
    }
    const double d = rho * (s * half_inverse);
    const double y = s + d, ye = d - (y - s);
    const placed r = scale_back(y, ye, as > 0.0, to);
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
    if (!(k == 2 && place(y1, true, m, as, bs, cs, &z1) && place(y2, false, m, as, bs, cs, &z2)))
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
