#include "exact.h"

#include "binary64.h"
#include "exact_integer.h"
#include "wide.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace kvadratna {
namespace exact {
namespace {

using namespace integers;

// How the roots are found
//
// The coefficients become integers: each decimal times one common power of
// ten (each double times one power of two), which changes no root, after
// the substitution x = 10^k y, which scales every root by 10^-k. A root is
// never computed: it is compared, exactly, with the points where rounding
// changes, m = P * 2^e * 10^j for an integer P; the sign of p(m) =
// a*m*m + b*m + c and of p'(m) = 2*a*m + b says on which side of m each root
// lies, and multiplied through by 2^(2 max(-e, 0)) 10^(2 max(-j, 0)) both
// are sums of a few integer products, each a big integer times P or P^2.
// The answer is found by bisection over the values it may take, from a
// guess that two comparisons usually confirm.
//
// The thresholds
//
// A typed number has at most 800 digits but any exponent, and with it the
// size of b^2 beside 4ac can be anything. Let e_a, e_b, e_c be the
// coefficients' decimal exponents (10^e <= |v| < 10^(e+1)) and
// Delta = 2 e_b - e_a - e_c. Where |Delta| is moderate the exact integers
// answer the equation; beyond the thresholds one term dominates so far that
// each root is a rational or a square root nudged by less than its distance
// from any point where rounding changes, and only the direction of the
// nudge matters, where that value lies exactly on such a point.
//
// Delta > dominant_b (b^2 >> 4ac): with u = ac/b^2, |u| < 10^(2 - Delta),
// the roots are -c/b * 2/(1 + sqrt(1 - 4u)) and -b/a * (1 + sqrt(1 - 4u))/2,
// each within a relative 2|u| < 2 * 10^(2 - Delta) of the rational rho =
// -c/b or -b/a, on the side of rho's magnitude that u's sign gives: larger
// for the near root and smaller for the far one when ac > 0. A rounding
// point beta is P * 2^h (P < 2^54, -1075 <= h <= 971: between doubles, and
// DBL_MIN and DBL_MAX themselves) or P * 10^q / 2 (P < 2^32: six digits, and
// powers of ten). With rho = (N/M) 10^s, N, M < 10^800, rho/beta - 1 is
// X/Y - 1 for integers X and Y made of N or M, P and powers of 2 and 5, so
// either rho = beta or |rho/beta - 1| >= 1/Y, and Y < 2X where it matters.
// The worst case balances 5^s against 2^(h - s) on the two sides: min(X, Y)
// stays below 10^1031.1 (s near -307, h = -1075), so every rho off a point
// lies more than 10^-1031.4 of it away, relatively. 2 * 10^(2 - Delta) is
// below that for Delta > 1033.4.
//
// Delta < -dominant_ac (4|ac| >> b^2), ac < 0: with v = b^2/(4|ac|) and
// sigma = sqrt(-c/a), the roots are -b/(2a) +- sigma sqrt(1 + v): +-sigma
// nudged by less than (sqrt(v) + v/2) sigma < 10^(1 + Delta/2) sigma, in
// the direction of -b/(2a), which outweighs sigma (sqrt(1 + v) - 1) < sigma
// v/2. (For ac > 0 there is no root.) sigma^2 = (N/M) 10^s against beta^2
// as above gives min(X, Y) < 10^1262.1 (5^s against 2^(2h - s)), so sigma
// is off any point by more than 10^-1263.1, relatively, and
// 10^(1 + Delta/2) is below that for Delta < -2528.2.
constexpr long long dominant_b = 1040;
constexpr long long dominant_ac = 2540;

// The capacity
//
// In the moderate regime k = floor((e_c - e_a)/2), so a 10^2k and c have
// decimal exponents within one of each other and b 10^k is Delta/2 from
// them; each coefficient as an integer is below 10^(spread + 800), where
// spread is the distance of its exponent from the least: A and C below
// 10^801 and B below 10^(801 + Delta/2) for Delta >= 0, A and C below
// 10^(800.5 + |Delta|/2) and B below 10^800 for Delta < 0. The roots y
// then lie within 10^(max(Delta, 0)/2 + 2.4) of 1 in ratio, so one taken
// for a root in the double range (its guess's decade within 310 of -k) has
// |k| <= 314 + max(Delta, 0)/2. Comparing it with a double's rounding
// point anywhere in the range, m = P 2^e 10^-k with P < 2^54 and
// -1075 <= e <= 971, takes terms up to A P^2 2^2e 10^2|k| and
// C 2^-2e 10^2|k|: below 10^(2070.5 + 647.2 + 628) = 10^3345.7 for
// Delta = -2540, the worst case, and 10^3117 for Delta = 1040. A six-digit
// search's frame has |j| <= 534 (its decade is clamped to the 526 decades
// of y either side of 1, and moves two at a time toward the root), and
// P < 2^28: terms below 10^3160. D is formed exactly only where b^2 and
// 4ac are within 2^9 of each other, so below 10^1606. The dominant regimes
// solve c + b x, b + a x and c + a x^2 in their own y, with coefficients
// below 10^801 and the same frames. Doubles give coefficients below 2^2151
// and terms below 2^4410. A sum of three terms below 10^3345.7 has at most
// 11116 bits: 348 limbs, within capacity; the rest is for the carries and
// the limb a shift adds before trimming.
constexpr double largest_of(double x, double y) { return x > y ? x : y; }
constexpr double max_term_digits = largest_of(800.5 + dominant_ac / 2.0 + 647.2 + 2 * 314.0,
                                              801 + 647.2 + 2 * (314.0 + dominant_b / 2.0));
static_assert(static_cast<int>(max_term_digits * 3.3219280948873623 / limb_bits) + 4 <= capacity,
              "the integers must hold every term the moderate regime forms");

// Approximate values: they only have to put the search for a root's
// rounding near the answer. Every operation has a relative error of a few
// 2^-53; a difference is taken only of two values seen to lie far apart.
using approx = kvadratna::wide;

// x from its top 64 bits, rounded once: a relative error of at most
// 2^-53 + 2^-63.
approx approximate(const integer& x)
{
    const int n = bit_length(x.n);
    const int from = n > 64 ? n - 64 : 0;
    const double top = static_cast<double>(bits_at(x.n, from));
    return normalized(x.sign < 0 ? -top : top, from);
}

// |x| + |y|: no cancellation, so the error stays relative.
approx magnitude_sum(approx x, approx y) { return approx{std::fabs(x.m), x.e} + approx{std::fabs(y.m), y.e}; }

// log10 |x| for x != 0, within about 10^-12 for the sizes met here.
double log10_of(approx x) { return std::log10(std::fabs(x.m)) + x.e * 0.30102999566398120; }

// The equation in y, x = 10^k y, with integer coefficients: a == 0 for a
// linear one.
struct equation {
    integer a, b, c;
    long long k;
};

enum class root { linear, plus, minus };  // -c/b, or the root with +-sqrt(D)

// The coefficients multiplied through for points m = P 2^e 10^j of one j:
// p's as s, those of p'(m) = a (2m) + b as t, so that
//   F p(m) = sum s[i] P^i 2^(i max(e, 0) + (n - i) max(-e, 0))
// with F a positive power of two and ten, and likewise p'.
struct frame {
    int degree;  // of p: 2, or 1 for a linear equation
    const integer* s[3];
    const integer* t[2];
    integer store[5];
};

void scaled(const integer& x, long long power, integer& r)
{
    copy(x, r);
    mul_pow10(r.n, power);
}

// A frame for j. For j == 0 it refers to the equation itself, and copies
// nothing.
void set_frame(const equation& eq, long long j, frame& f)
{
    f.degree = eq.a.sign == 0 ? 1 : 2;
    const long long up = j > 0 ? j : 0, down = j < 0 ? -j : 0;
    const integer* coefficient[3] = {&eq.c, &eq.b, &eq.a};
    for (int i = 0; i <= f.degree; ++i) {
        const long long power = i * up + (f.degree - i) * down;
        if (power == 0) {
            f.s[i] = coefficient[i];
        } else {
            scaled(*coefficient[i], power, f.store[i]);
            f.s[i] = &f.store[i];
        }
    }
    if (f.degree == 2) {
        if (j == 0) {
            f.t[0] = &eq.b;
            f.t[1] = &eq.a;
        } else {
            scaled(eq.b, down, f.store[3]);
            scaled(eq.a, up, f.store[4]);
            f.t[0] = &f.store[3];
            f.t[1] = &f.store[4];
        }
    }
}

struct scratch {
    integer acc, product, term;
};

// The sign of F q(m) for the polynomial whose multiplied coefficients are
// s[0..n], at m = P 2^e 10^j, by Horner's rule.
int polynomial_sign(const integer* const* s, int n, std::int64_t big_p, int e, scratch& w)
{
    if (big_p == 0)
        return s[0]->sign;
    const integer* acc = s[n];
    for (int i = n - 1; i >= 0; --i) {
        mul(*acc, big_p, w.product);
        if (e >= 0) {
            shift_left(w.product.n, e, w.product.n);
            add(w.product, *s[i], w.acc);
        } else {
            w.term.sign = s[i]->sign;
            shift_left(s[i]->n, static_cast<long long>(n - i) * -e, w.term.n);
            add(w.product, w.term, w.acc);
        }
        acc = &w.acc;
    }
    return w.acc.sign;
}

// The sign of r - m for the root r and m = P 2^e 10^j, computed exactly,
// with the nudge (the sign of the root's true value beside the value the
// equation gives, or 0) deciding where the two are equal. With t = p'(m),
// the larger root of a > 0 lies above m when t < 0, and otherwise exactly
// when p(m) < 0; the other cases follow by symmetry.
int compare_root(const frame& f, root which, int sign_a, int nudge, std::int64_t big_p, int e, scratch& w)
{
    int c;
    if (which == root::linear) {
        c = -polynomial_sign(f.s, 1, big_p, e, w) * f.s[1]->sign;
    } else {
        const int t = polynomial_sign(f.t, 1, big_p, e + 1, w);
        if (which == root::plus && t < 0)
            c = 1;
        else if (which == root::minus && t > 0)
            c = -1;
        else
            c = -sign_a * polynomial_sign(f.s, 2, big_p, e, w) * (which == root::minus ? -1 : 1);
        c *= sign_a;
    }
    return c == 0 ? nudge : c;
}

// One root's search: the frame it is compared in, which root, and how.
struct target {
    const equation* eq;
    const frame* f;
    root which;
    int sign_a;
    int nudge;
    scratch* w;
};

int compare(const target& r, std::int64_t big_p, int e)
{
    return compare_root(*r.f, r.which, r.sign_a, r.nudge, big_p, e, *r.w);
}

// Rounding to doubles

constexpr std::uint64_t infinity_key = 0x7ff0000000000000u;

std::uint64_t key_of(double x) { return to_bits(x) & ~(std::uint64_t{1} << 63); }

// The sign of |r| - L(key), where L(key) is the lower end of the rounding
// interval of the nonnegative double with these bits, key >= 1: the point
// halfway between it and its predecessor, (2*m + 1) * 2^(e-1) for the
// predecessor m * 2^e. For the key of infinity it is DBL_MAX plus half an
// ulp, where rounding overflows. In the frame's y, where j = -k.
int compare_boundary(const target& r, int sign, std::uint64_t key)
{
    const std::uint64_t j = key - 1;
    const int biased = static_cast<int>(j >> 52);
    const std::uint64_t fraction = j & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = biased ? fraction | (std::uint64_t{1} << 52) : fraction;
    const int e = (biased ? biased : 1) - 1075;
    const std::int64_t big_m = static_cast<std::int64_t>(2 * m + 1);
    return sign * compare(r, sign * big_m, e - 1);
}

double with_sign(std::uint64_t key, int sign) { return from_bits(key | (sign < 0 ? std::uint64_t{1} << 63 : 0)); }

// The rounding of |r| among values v(n) for n in [lo, hi], increasing, each
// with the lower end L(n) of its rounding interval: reaches(n) is the sign
// of |r| - L(n), and reaches(lo) >= 0 is given. Returns the largest n that
// |r| reaches, the even one of two where |r| is exactly halfway. The search
// gallops from the guess, so a guess a few values off costs a few more
// comparisons, and a wrong one no more than a bisection of the whole span.
template <typename Reaches>
std::uint64_t nearest_value(Reaches reaches, std::uint64_t lo, std::uint64_t hi, std::uint64_t guess)
{
    int at_lo = 1;  // reaches(lo) where known; lo given is passed, never met
    guess = guess <= lo ? lo + 1 : (guess > hi ? hi : guess);
    if (lo < hi) {
        const int c = reaches(guess);
        if (c >= 0) {
            // Up from the guess by 1, 1, 2, 4, ... until a value is not
            // reached.
            lo = guess;
            at_lo = c;
            for (std::uint64_t step = 1, tries = 0; lo < hi; step = ++tries < 2 ? 1 : 2 * step) {
                const std::uint64_t next = hi - lo > step ? lo + step : hi;
                const int d = reaches(next);
                if (d < 0) {
                    hi = next - 1;
                    break;
                }
                lo = next;
                at_lo = d;
            }
        } else {
            // Down from the guess by 1, 2, 4, ... until a value is reached.
            std::uint64_t top = guess - 1;
            for (std::uint64_t step = 1;; step *= 2) {
                const std::uint64_t next = guess - lo > step ? guess - step : lo;
                if (next == lo)
                    break;
                const int d = reaches(next);
                if (d >= 0) {
                    lo = next;
                    at_lo = d;
                    break;
                }
                top = next - 1;
            }
            hi = top;
        }
    }
    while (lo < hi) {
        const std::uint64_t mid = lo + (hi - lo + 1) / 2;
        const int d = reaches(mid);
        if (d >= 0) {
            lo = mid;
            at_lo = d;
        } else {
            hi = mid - 1;
        }
    }
    // |r| exactly halfway between two values goes to the even one.
    return lo % 2 == 1 && at_lo == 0 ? lo - 1 : lo;
}

// The double nearest the root, ties to even; sign is the root's, nonzero.
// The keys of the doubles are ordered as their values; key 0 (zero) is
// reached by any root, and the key of infinity by one past DBL_MAX plus
// half an ulp.
double round_to_double(const target& r, int sign, double guess)
{
    const auto reaches = [&](std::uint64_t key) { return compare_boundary(r, sign, key); };
    return with_sign(nearest_value(reaches, 0, infinity_key, key_of(guess)), sign);
}

// Rounding to six digits

constexpr std::int32_t six_digits = 100000;

// 10^n for 0 <= n <= 9.
std::int64_t power_of_ten(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The root's y rounded to six significant digits, ties to even: the digits,
// and the decimal exponent of the rounded value. estimate is that of |y|,
// give or take one; the frame is j = estimate - 6, so that every point
// needed, 10^(estimate - 1) to 10^(estimate + 2) and the six-digit points
// between, is P 10^j / 2 with P below 2^28.
void round_to_six(const equation& eq, root which, int sign_a, int nudge, int sign, long long estimate,
                  double guess_digits, frame& f, scratch& w, std::int32_t* digits, long long* exponent)
{
    const target r{&eq, &f, which, sign_a, nudge, &w};
    // |y| against 10^(j + n) = (2 * 10^n) 10^j / 2.
    const auto reaches_power = [&](int n) { return sign * compare(r, sign * 2 * power_of_ten(n), -1) >= 0; };
    // n = E - j for the exponent E of |y|, 10^E <= |y| < 10^(E+1). An
    // estimate off by more than one (it never is: the guess is within a few
    // 2^-53 of y) would move the frame two decades and try again.
    int n;
    for (;;) {
        set_frame(eq, estimate - 6, f);
        if (reaches_power(6)) {
            if (!reaches_power(7)) {
                n = 6;
                break;
            }
            if (!reaches_power(8)) {
                n = 7;
                break;
            }
            estimate += 2;
        } else {
            if (reaches_power(5)) {
                n = 5;
                break;
            }
            estimate -= 2;
        }
    }
    // Six digits d of unit 10^(E - 5) = u 10^j, u = 10^(n - 5): the rounding
    // point below d is (2d - 1) u 10^j / 2. The answer is the largest d in
    // [10^5, 10^6] whose point |y| reaches.
    const std::int64_t unit = power_of_ten(n - 5);
    const double guess = guess_digits * 10.0 / static_cast<double>(unit) + 0.5;
    const std::uint64_t g = guess > six_digits && guess < 10 * six_digits ? static_cast<std::uint64_t>(guess) : 0;
    const auto reaches = [&](std::uint64_t d) {
        return sign * compare(r, sign * (2 * static_cast<std::int64_t>(d) - 1) * unit, -1);
    };
    std::uint64_t d = nearest_value(reaches, six_digits, 10 * six_digits, g);
    long long e = estimate - 6 + n;
    if (d == 10 * six_digits) {  // 999999.5 and above: 1.00000 of the next decade
        d = six_digits;
        ++e;
    }
    *digits = static_cast<std::int32_t>(d);
    *exponent = e;
}

// What the rounding of the roots needs beyond the equation, and room for it.
struct workspace {
    frame near_frame, far_frame;  // for doubles at j = -k, and for six digits
    scratch w;
};

// Decades of |y| the moderate regime can give, and so the farthest frame a
// six-digit search builds: see the capacity.
constexpr long long max_y_decade = 526;
// A root taken for one in the double range has |k| at most this.
constexpr long long max_double_k = 312 + dominant_b / 2 + 4;

// 10^|k| as an approximation, from the exact integer.
approx power_of_ten_approx(long long k)
{
    integer p;
    set_u64(p.n, 1);
    p.sign = 1;
    mul_pow10(p.n, k < 0 ? -k : k);
    return approximate(p);
}

double to_double(approx x)
{
    const int e = x.e > 4000 ? 4000 : (x.e < -4000 ? -4000 : x.e);
    return std::ldexp(x.m, e);
}

// The root's double, where DBL_MIN <= |r| <= DBL_MAX: r compares in f,
// which is set here to j = -k. A root that needs |k| beyond max_double_k
// lies outside the range, by the capacity's bounds on y.
bool as_double(const target& r, int sign, approx guess, frame& f, shown_root& out)
{
    const equation& eq = *r.eq;
    if (eq.k < -max_double_k || eq.k > max_double_k)
        return false;
    set_frame(eq, -eq.k, f);
    const approx scale = power_of_ten_approx(eq.k);
    const double z = round_to_double(r, sign, to_double(eq.k >= 0 ? guess * scale : guess / scale));
    const double m = std::fabs(z);
    // |r| >= DBL_MIN, against 1 * 2^-1022; |r| <= DBL_MAX, against
    // (2^53 - 1) 2^971.
    const bool in_range = m > DBL_MIN && m < DBL_MAX ? true
                          : m == DBL_MIN             ? sign * compare(r, sign, -1022) >= 0
                          : m == DBL_MAX ? sign * compare(r, sign * ((std::int64_t{1} << 53) - 1), 971) <= 0
                                         : false;
    if (in_range)
        out = {true, z, false, 0, 0};
    return in_range;
}

// One root of eq, the one named, as the console shows it; or, with
// doubles_only, as the nearest double whatever its size (eq.k == 0 then).
shown_root show_root(const equation& eq, root which, int nudge, approx guess, bool doubles_only, workspace& ws)
{
    const int sign_a = eq.a.sign;
    frame& f = ws.near_frame;
    set_frame(eq, 0, f);
    const target r{&eq, &f, which, sign_a, nudge, &ws.w};
    shown_root out{true, 0.0, false, 0, 0};
    const int sign = compare(r, 0, 0);
    if (sign == 0)
        return out;  // exactly zero: +0.0
    if (doubles_only) {
        out.value = round_to_double(r, sign, to_double(guess));
        return out;
    }
    // Where the root is in the double range its double decides, and
    // otherwise its six digits, found apart so that each search stays near
    // the root: the guess says which to try first, and the exact answer of
    // each decides, so a poor guess costs time, never the answer. The guess
    // is within a few 2^-53 of y, so its decade is off by one at most, and
    // two decades of margin about [10^-308, 10^309) are enough.
    const double decade = guess.m == 0.0 ? 0.0 : std::floor(log10_of(guess));
    const long long x_decade = eq.k + static_cast<long long>(decade);
    const bool may_be_double = x_decade >= -310 && x_decade <= 310;
    if (may_be_double && as_double(r, sign, guess, f, out))
        return out;
    long long estimate = static_cast<long long>(decade);
    estimate = estimate > max_y_decade ? max_y_decade : (estimate < -max_y_decade ? -max_y_decade : estimate);
    const double guess_digits = std::pow(10.0, log10_of(guess) - static_cast<double>(estimate) + 5.0);
    shown_root six{false, 0.0, sign < 0, 0, 0};
    round_to_six(eq, which, sign_a, nudge, sign, estimate, guess_digits, ws.far_frame, ws.w, &six.digits,
                 &six.exponent);
    six.exponent += eq.k;
    if (!may_be_double && six.exponent >= -308 && six.exponent <= 308 && as_double(r, sign, guess, f, out))
        return out;
    return six;
}

// The count of eq and its roots, in the order of x1 and x2 (the plus root
// first), with nudge for each root that a dominant regime gives.
int solve_equation(equation& eq, int nudge, bool doubles_only, shown_root* x1, shown_root* x2)
{
    workspace ws;
    const approx a = approximate(eq.a), b = approximate(eq.b), c = approximate(eq.c);
    if (eq.a.sign == 0) {
        if (eq.b.sign == 0)
            return 0;
        *x1 = show_root(eq, root::linear, nudge, -c / b, doubles_only, ws);
        return 1;
    }
    // The sign of D = b*b - 4*a*c, from the approximations where one term
    // is at least 2^6 times the other, else exactly; and D approximately.
    const approx bb = b * b, ac4 = four_times(a * c);
    approx d;
    int sign_d;
    if (bb.m != 0.0 && (ac4.m == 0.0 || bb.e - ac4.e >= 8)) {
        sign_d = 1;
        d = bb - ac4;
    } else if (ac4.m != 0.0 && (bb.m == 0.0 || ac4.e - bb.e >= 8)) {
        sign_d = ac4.m > 0.0 ? -1 : 1;
        d = bb - ac4;
    } else {
        integer& exact_d = ws.near_frame.store[0];
        integer& t = ws.near_frame.store[1];
        mul(eq.b, eq.b, exact_d);
        mul(eq.a, eq.c, t);
        shift_left(t.n, 2, t.n);
        t.sign = -t.sign;
        add(exact_d, t, exact_d);
        sign_d = exact_d.sign;
        d = approximate(exact_d);
    }
    if (sign_d < 0)
        return 0;
    if (sign_d == 0) {
        *x1 = show_root(eq, root::plus, nudge, -half(b) / a, doubles_only, ws);
        return 1;
    }
    // The guesses take the root farther from 0 from -(b + sign(b) sqrt(D)),
    // where nothing cancels, and the nearer one from the product c / a.
    const approx sqrt_d = square_root(d);
    approx plus, minus;
    if (eq.b.sign == 0) {
        plus = half(sqrt_d) / a;
        minus = -plus;
    } else {
        approx q = half(magnitude_sum(b, sqrt_d));
        if (eq.b.sign > 0)
            q = -q;
        const approx far = q / a, near = c / q;
        plus = eq.b.sign < 0 ? far : near;
        minus = eq.b.sign < 0 ? near : far;
    }
    *x1 = show_root(eq, root::plus, nudge, plus, doubles_only, ws);
    *x2 = show_root(eq, root::minus, nudge, minus, doubles_only, ws);
    return 2;
}

// Decimals

// A nonzero decimal with its leading and trailing zeros dropped, the
// exponent moved to match, and its decimal exponent.
struct term {
    decimal d;
    long long top;  // 10^top <= |value| < 10^(top + 1)
};

// x with its leading and trailing zeros dropped, the exponent moved to
// match, as a term; false where its value lies beyond
// [10^-max_exponent, 10^(max_exponent + 1)). Any exponent a long long holds
// is taken without overflow: the value's decimal exponent is bounded first.
bool as_term(decimal x, term* t)
{
    while (x.count > 0 && x.digits[0] == '0') {
        ++x.digits;
        --x.count;
    }
    t->d = x;
    t->top = 0;
    if (x.count == 0)
        return true;  // a zero's exponent may be anything
    if (x.exponent > max_exponent || x.exponent < -max_exponent - x.count)
        return false;
    t->top = x.exponent + x.count - 1;
    while (t->d.digits[t->d.count - 1] == '0') {
        --t->d.count;
        ++t->d.exponent;
    }
    return t->top >= -max_exponent && t->top <= max_exponent;
}

int sign_of(const decimal& x) { return x.count == 0 ? 0 : (x.negative ? -1 : 1); }

// Digits times 10^shift, as an integer.
void decimal_integer(const decimal& x, long long shift, integer& r)
{
    set_zero(r.n);
    int i = 0;
    while (i < x.count) {
        limb chunk = 0, scale = 1;
        for (int k = 0; k < 9 && i < x.count; ++k, ++i) {
            chunk = chunk * 10 + static_cast<limb>(x.digits[i] - '0');
            scale *= 10;
        }
        mul_small(r.n, scale, chunk);
    }
    r.sign = sign_of(x);
    if (r.sign != 0)
        mul_pow10(r.n, shift);
}

// The equation a x^2 + b x + c = 0 (a null coefficient is zero) after
// x = 10^k y, as integers: a 10^2k, b 10^k and c, times one power of ten.
void build(equation& eq, const term* a, const term* b, const term* c, long long k)
{
    const term* t[3] = {a, b, c};
    const long long shift[3] = {2 * k, k, 0};
    integer* out[3] = {&eq.a, &eq.b, &eq.c};
    long long least = 0;
    bool any = false;
    for (int i = 0; i < 3; ++i)
        if (t[i] != nullptr) {
            const long long e = t[i]->d.exponent + shift[i];
            least = any && least < e ? least : e;
            any = true;
        }
    for (int i = 0; i < 3; ++i) {
        if (t[i] == nullptr)
            set_zero(*out[i]);
        else
            decimal_integer(t[i]->d, t[i]->d.exponent + shift[i] - least, *out[i]);
    }
    eq.k = k;
}

long long floor_half(long long x) { return x >= 0 ? x / 2 : -((1 - x) / 2); }

// The root -v/u of u x + v = 0, nudged.
shown_root rational_root(const term& u, const term& v, int nudge)
{
    equation eq;
    build(eq, nullptr, &u, &v, v.top - u.top);
    shown_root r{true, 0.0, false, 0, 0};
    solve_equation(eq, nudge, false, &r, nullptr);
    return r;
}

}  // namespace

int solve_decimal(decimal a, decimal b, decimal c, shown_root* x1, shown_root* x2)
{
    term t[3];
    const decimal* given[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        if (!as_term(*given[i], &t[i]) || t[i].d.count > max_decimal_digits)
            return -1;
    }
    const term &ta = t[0], &tb = t[1], &tc = t[2];
    const int sa = sign_of(ta.d), sb = sign_of(tb.d), sc = sign_of(tc.d);
    const shown_root zero{true, 0.0, false, 0, 0};
    if (sa == 0) {
        if (sb == 0)
            return 0;
        *x1 = sc == 0 ? zero : rational_root(tb, tc, 0);
        return 1;
    }
    if (sc == 0) {
        if (sb == 0) {
            *x1 = zero;
            return 1;
        }
        // The root with +sqrt(D) = +|b| is 0 for b > 0 and -b/a for b < 0.
        const shown_root x = rational_root(ta, tb, 0);
        *x1 = sb > 0 ? zero : x;
        *x2 = sb > 0 ? x : zero;
        return 2;
    }
    const long long delta = sb == 0 ? -dominant_ac : 2 * tb.top - ta.top - tc.top;
    if (delta > dominant_b) {
        // The near root -c/b, nudged up in magnitude when ac > 0, and the
        // far root -b/a, nudged down; the one with +sqrt(D) is the near one
        // when b > 0. As signed values the nudges are -sign(ab) and
        // sign(bc).
        const shown_root near = rational_root(tb, tc, -sa * sb), far = rational_root(ta, tb, sb * sc);
        *x1 = sb > 0 ? near : far;
        *x2 = sb > 0 ? far : near;
        return 2;
    }
    equation eq;
    if (delta < -dominant_ac) {
        if (sa == sc)
            return 0;
        // +-sigma, each nudged toward -b/(2a).
        build(eq, &ta, nullptr, &tc, floor_half(tc.top - ta.top));
        return solve_equation(eq, -sa * sb, false, x1, x2);
    }
    build(eq, &ta, sb == 0 ? nullptr : &tb, &tc, floor_half(tc.top - ta.top));
    return solve_equation(eq, 0, false, x1, x2);
}

double decimal_to_double(decimal x)
{
    term t;
    const bool within = as_term(x, &t);
    if (t.d.count == 0)
        return x.negative ? -0.0 : 0.0;
    // The value lies in [10^top, 10^(top+1)): past 10^309 it rounds to
    // infinity, below 10^-325 to zero.
    const bool large = within ? t.top >= 309 : x.exponent > 0;
    if (large)
        return x.negative ? -HUGE_VAL : HUGE_VAL;
    if (!within || t.top < -325)
        return x.negative ? -0.0 : 0.0;
    // The root of 1 * v - x = 0.
    const term one{{false, "1", 1, 0}, 0};
    term minus_x{{!x.negative, t.d.digits, t.d.count, t.d.exponent}, t.top};
    equation eq;
    build(eq, nullptr, &one, &minus_x, 0);
    shown_root r{true, 0.0, false, 0, 0};
    solve_equation(eq, 0, true, &r, nullptr);
    return r.value;
}

int solve_binary(double a, double b, double c, double* x1, double* x2)
{
    // Every nonzero double is an integer times 2^-1074.
    int least = 1024;
    for (double x : {a, b, c})
        if (x != 0.0) {
            int e;
            std::frexp(x, &e);
            least = e - 53 < least ? e - 53 : least;
        }
    equation eq;
    integer* out[3] = {&eq.a, &eq.b, &eq.c};
    const double in[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        int e;
        const double m = std::frexp(in[i], &e);  // x = m * 2^e, 0.5 <= |m| < 1
        set_u64(out[i]->n, static_cast<std::uint64_t>(std::ldexp(std::fabs(m), 53)));
        out[i]->sign = in[i] == 0.0 ? 0 : (in[i] < 0 ? -1 : 1);
        if (out[i]->sign != 0)
            shift_left(out[i]->n, e - 53 - least, out[i]->n);
    }
    eq.k = 0;
    shown_root r1{true, 0.0, false, 0, 0}, r2 = r1;
    const int n = solve_equation(eq, 0, true, &r1, &r2);
    if (n >= 1)
        *x1 = r1.value;
    if (n == 2)
        *x2 = r2.value;
    return n;
}

}  // namespace exact
}  // namespace kvadratna
