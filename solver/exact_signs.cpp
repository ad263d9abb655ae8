#include "exact_signs.h"

#include "binary64.h"
#include "float_pair.h"

#include <cfloat>
#include <cmath>

namespace kvadratna {
namespace signs {

using namespace fp;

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
// exact products (Dekker's): in the domain no product overflows, and the
// least, a lo(y^2), has its lowest bit above 2^-700, far from the
// subnormals; round_across's terms in delta, at most 2^-54 |y| below y,
// likewise.
static_assert(2 * root_bound + 2 < DBL_MAX_EXP, "p's terms must not overflow");
static_assert((coefficient_low - 52) + 2 * (-root_bound - 54) > -700, "p's least terms must be exact");

namespace {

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

}  // namespace

// However near the other root is: p' is +sqrt(D) at the root with +sqrt(D)
// and -sqrt(D) at the other, and p has a's sign beyond both roots and the
// other sign between them. So between the roots, or on the other one, the
// root with +sqrt(D) lies on a's side of t and the other opposite; beyond
// both, both lie towards the vertex, against the sign of a p'(t).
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

// The signs of p and p' at the midpoint y place r however near the other
// root lies, as it can beside DBL_MIN: two roots within 2^-50 of each other
// about one midpoint. r lies within h of y, and y + h or y - h is the
// neighbour on r's side, exactly.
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

// r lies in y's rounding interval or in that of y's neighbour on ye's
// side, and B, the boundary between the two, is y + delta with delta the
// half gap on that side, a power of two (the narrower one below a power of
// two); that neighbour is y + 2 delta.
//
// p(B) = p(y) + delta p'(y) + a delta^2 and p'(B) = p'(y) + 2 a delta are
// sums of products that are exact here (see terms_at), and their exact
// signs say on which side of B r lies (side_of_root). B is never a root: no equation of doubles has a root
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

// x = fl(y 2^m) is rounded once into the subnormals, whose spacing is 2h
// in y's scale. Then v = y - x 2^-m is exact (both are multiples of
// ulp(y), which divides h) and |v| <= h; y lies strictly inside x's
// interval where |v| < h.
subnormal into_subnormals(double y, int m)
{
    const double x = times_power_of_two(y, m);
    const double v = y - times_power_of_two(x, -m);
    const double h = power_of_two(-1075 - m);
    return {x, h, std::fabs(v) < h};
}

// Where y 2^m is normal or beyond, scaling by a power of two commutes with
// rounding to 53 bits, and y 2^m is exact (or infinite exactly where the
// root rounds past DBL_MAX); below, rounded once, it is the root's double
// unless it lies halfway between two subnormals, where y's 53 bits give no
// side.
bool place(double y, bool plus, int m, double a, double b, double c, double* x)
{
    if (exponent_of(y) + m >= DBL_MIN_EXP - 1) {
        *x = times_power_of_two(y, m);
        return true;
    }
    const subnormal s = into_subnormals(y, m);
    if (s.inside) {
        *x = s.x;
        return true;
    }
    return place_midpoint(y, plus, m, s.h, a, b, c, x);
}

}  // namespace signs
}  // namespace kvadratna
