#include "exact.h"

#include "binary64.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace kvadratna {
namespace exact {
namespace {

// Integers of bounded size in 32-bit limbs, whose products fit in 64 bits on
// every target, 32-bit ones included: the same bits everywhere.
using limb = std::uint32_t;
constexpr int limb_bits = 32;

// The largest integer formed, in bits. For decimals: a nonzero coefficient
// m * 10^e with m < 10^800 lies in [1e-330, 1e310), so the smallest exponent
// E of the three exceeds -1130, and each coefficient as an integer times
// 10^E is below 10^1440 < 2^4784. D = b*b - 4*a*c is below 2^9571. A rounding
// boundary is M * 2^k with M < 2^55 and -1075 <= k <= 970; comparing a root
// with it multiplies through by 2^-k where k < 0, which takes 2*a*M + b * 2^-k
// below 2^5860, its square and D * 4^-k below 2^11721, and where k >= 0
// takes 2*a*M * 2^k + b below 2^5809. Doubles make smaller integers: each
// below 2^2098 as an integer times 2^E, E >= -1074. 367 limbs would do.
constexpr int capacity = 376;

struct natural {
    int size;  // limbs in use; d[size - 1] != 0, and zero has none
    limb d[capacity];
};

struct integer {
    int sign;  // -1, 0 or +1; 0 exactly when n is zero
    natural n;
};

void set_zero(natural& x) { x.size = 0; }

void trim(natural& x)
{
    while (x.size > 0 && x.d[x.size - 1] == 0)
        --x.size;
}

void set_u64(natural& x, std::uint64_t v)
{
    x.d[0] = static_cast<limb>(v);
    x.d[1] = static_cast<limb>(v >> limb_bits);
    x.size = 2;
    trim(x);
}

int compare(const natural& x, const natural& y)
{
    if (x.size != y.size)
        return x.size < y.size ? -1 : 1;
    for (int i = x.size; i-- > 0;)
        if (x.d[i] != y.d[i])
            return x.d[i] < y.d[i] ? -1 : 1;
    return 0;
}

// x = x * m + add.
void mul_small(natural& x, limb m, limb add)
{
    std::uint64_t carry = add;
    for (int i = 0; i < x.size; ++i) {
        const std::uint64_t t = std::uint64_t{x.d[i]} * m + carry;
        x.d[i] = static_cast<limb>(t);
        carry = t >> limb_bits;
    }
    if (carry)
        x.d[x.size++] = static_cast<limb>(carry);
    trim(x);
}

// r = x * y; r is neither x nor y.
void mul(const natural& x, const natural& y, natural& r)
{
    if (x.size == 0 || y.size == 0) {
        set_zero(r);
        return;
    }
    r.size = x.size + y.size;
    std::memset(r.d, 0, sizeof(limb) * static_cast<unsigned>(r.size));
    for (int i = 0; i < x.size; ++i) {
        std::uint64_t carry = 0;
        const std::uint64_t xi = x.d[i];
        for (int j = 0; j < y.size; ++j) {
            const std::uint64_t t = xi * y.d[j] + r.d[i + j] + carry;
            r.d[i + j] = static_cast<limb>(t);
            carry = t >> limb_bits;
        }
        r.d[i + y.size] = static_cast<limb>(carry);
    }
    trim(r);
}

// r = x * 2^bits; r may be x.
void shift_left(const natural& x, int bits, natural& r)
{
    if (x.size == 0) {
        set_zero(r);
        return;
    }
    const int limbs = bits / limb_bits, b = bits % limb_bits;
    const int size = x.size + limbs + 1;
    r.d[size - 1] = 0;
    for (int i = x.size; i-- > 0;) {
        const std::uint64_t v = std::uint64_t{x.d[i]} << b;
        r.d[i + limbs + 1] |= static_cast<limb>(v >> limb_bits);
        r.d[i + limbs] = static_cast<limb>(v);
    }
    for (int i = 0; i < limbs; ++i)
        r.d[i] = 0;
    r.size = size;
    trim(r);
}

// r = x + y; r may be x or y.
void add(const natural& x, const natural& y, natural& r)
{
    const natural& big = x.size >= y.size ? x : y;
    const natural& small = x.size >= y.size ? y : x;
    const int n = big.size, m = small.size;
    std::uint64_t carry = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint64_t t = std::uint64_t{big.d[i]} + (i < m ? small.d[i] : 0) + carry;
        r.d[i] = static_cast<limb>(t);
        carry = t >> limb_bits;
    }
    r.size = n;
    if (carry)
        r.d[r.size++] = 1;
}

// r = x - y, for x >= y; r may be x or y.
void subtract(const natural& x, const natural& y, natural& r)
{
    std::uint64_t borrow = 0;
    for (int i = 0; i < x.size; ++i) {
        const std::uint64_t t = std::uint64_t{x.d[i]} - (i < y.size ? y.d[i] : 0) - borrow;
        r.d[i] = static_cast<limb>(t);
        borrow = t >> 63;
    }
    r.size = x.size;
    trim(r);
}

// r = x + y on signed integers; r may be x or y.
void add(const integer& x, const integer& y, integer& r)
{
    if (y.sign == 0) {
        if (&r != &x)
            r = x;
        return;
    }
    if (x.sign == 0) {
        if (&r != &y)
            r = y;
        return;
    }
    if (x.sign == y.sign) {
        r.sign = x.sign;
        add(x.n, y.n, r.n);
        return;
    }
    const int c = compare(x.n, y.n);
    if (c == 0) {
        r.sign = 0;
        set_zero(r.n);
    } else if (c > 0) {
        r.sign = x.sign;
        subtract(x.n, y.n, r.n);
    } else {
        r.sign = y.sign;
        subtract(y.n, x.n, r.n);
    }
}

void mul(const integer& x, const integer& y, integer& r)
{
    r.sign = x.sign * y.sign;
    mul(x.n, y.n, r.n);
}

int bit_length(const natural& x)
{
    if (x.size == 0)
        return 0;
    int n = (x.size - 1) * limb_bits;
    for (limb top = x.d[x.size - 1]; top; top >>= 1)
        ++n;
    return n;
}

// Bits [from, from + 64) of x, as an integer.
std::uint64_t bits_at(const natural& x, int from)
{
    std::uint64_t v = 0;
    for (int i = 0; i < 64; i += limb_bits) {
        const int pos = from + i, l = pos / limb_bits, b = pos % limb_bits;
        const std::uint64_t lo = l < x.size ? x.d[l] : 0;
        const std::uint64_t hi = l + 1 < x.size ? x.d[l + 1] : 0;
        v |= (((hi << limb_bits) | lo) >> b & 0xffffffffu) << i;
    }
    return v;
}

// An approximate value m * 2^e with 0.5 <= |m| < 1 or m == 0, whose exponent
// cannot overflow: it only has to put the search for a root's rounding near
// the answer. Every operation has a relative error of a few 2^-53.
struct approx {
    double m;
    long e;
};

approx normalized(double m, long e)
{
    int k;
    const double f = std::frexp(m, &k);
    return {f, f == 0.0 ? 0 : e + k};
}

// x from its top 64 bits, rounded once: a relative error of at most
// 2^-53 + 2^-63, so that a root from exact inputs usually comes out nearest.
approx approximate(const integer& x)
{
    const int n = bit_length(x.n);
    const int from = n > 64 ? n - 64 : 0;
    const double top = static_cast<double>(bits_at(x.n, from));
    return normalized(x.sign < 0 ? -top : top, from);
}

approx operator/(approx x, approx y) { return normalized(x.m / y.m, x.e - y.e); }
approx operator-(approx x) { return {-x.m, x.e}; }
approx half(approx x) { return {x.m, x.e - 1}; }

approx square_root(approx x)  // x >= 0
{
    return x.e % 2 ? normalized(std::sqrt(2.0 * x.m), (x.e - 1) / 2) : normalized(std::sqrt(x.m), x.e / 2);
}

// |x| + |y|: no cancellation, so the error stays relative.
approx magnitude_sum(approx x, approx y)
{
    x.m = std::fabs(x.m);
    y.m = std::fabs(y.m);
    if (x.m == 0.0)
        return y;
    if (y.m == 0.0 || x.e - y.e > 64)
        return x;
    if (y.e - x.e > 64)
        return y;
    return x.e >= y.e ? normalized(x.m + std::ldexp(y.m, static_cast<int>(y.e - x.e)), x.e)
                      : normalized(y.m + std::ldexp(x.m, static_cast<int>(x.e - y.e)), y.e);
}

double to_double(approx x)
{
    const long e = x.e > 4000 ? 4000 : (x.e < -4000 ? -4000 : x.e);
    return std::ldexp(x.m, static_cast<int>(e));
}

// The equation as integers: the coefficients, all scaled by one power of two
// or ten, which changes no root, and its exact discriminant.
struct equation {
    integer a, b, c, d;
};

// Scratch space for comparisons, kept apart so that each root's search
// reuses it.
struct scratch {
    integer t, u;
    natural p, q;
};

enum class root { linear, plus, minus };  // -c/b, or the root with +-sqrt(D)

// The sign of r - m for the root r of the equation and m = M * 2^k, computed
// exactly. With t = b + 2*a*m, r - m = (+-sqrt(D) - t) / (2*a), and the sign
// of +-sqrt(D) - t is the sign of D - t*t or its opposite, unless t's sign
// alone decides it. Where k < 0 everything is multiplied by 2^-k first.
int compare_root(const equation& eq, root which, std::int64_t big_m, int k, scratch& s)
{
    const int shift = k < 0 ? -k : 0, up = k > 0 ? k : 0;
    s.u.sign = big_m == 0 ? 0 : (big_m < 0 ? -1 : 1);
    set_u64(s.p, big_m < 0 ? 0 - static_cast<std::uint64_t>(big_m) : static_cast<std::uint64_t>(big_m));
    if (which == root::linear) {
        // r - m = -(c + b*m) / b
        mul(eq.b.n, s.p, s.u.n);
        s.u.sign *= eq.b.sign;
        shift_left(s.u.n, up, s.u.n);
        s.t.sign = eq.c.sign;
        shift_left(eq.c.n, shift, s.t.n);
        add(s.t, s.u, s.t);
        return -s.t.sign * eq.b.sign;
    }
    mul(eq.a.n, s.p, s.u.n);
    s.u.sign *= eq.a.sign;
    shift_left(s.u.n, up + 1, s.u.n);
    s.t.sign = eq.b.sign;
    shift_left(eq.b.n, shift, s.t.n);
    add(s.t, s.u, s.t);  // t = b + 2*a*m, times 2^shift
    int c;
    if (which == root::plus && s.t.sign < 0)
        c = 1;
    else if (which == root::minus && s.t.sign > 0)
        c = -1;
    else {
        mul(s.t.n, s.t.n, s.p);
        shift_left(eq.d.n, 2 * shift, s.q);
        c = compare(s.q, s.p);  // D - t*t
        if (which == root::minus)
            c = -c;
    }
    return c * eq.a.sign;
}

constexpr std::uint64_t infinity_key = 0x7ff0000000000000u;

std::uint64_t key_of(double x) { return to_bits(x) & ~(std::uint64_t{1} << 63); }

// The sign of |r| - L(key), where L(key) is the lower end of the rounding
// interval of the nonnegative double with these bits, key >= 1: the point
// halfway between it and its predecessor, (2*m + 1) * 2^(e-1) for the
// predecessor m * 2^e. For the key of infinity it is DBL_MAX plus half an
// ulp, where rounding overflows.
int compare_boundary(const equation& eq, root which, int sign, std::uint64_t key, scratch& s)
{
    const std::uint64_t j = key - 1;
    const int biased = static_cast<int>(j >> 52);
    const std::uint64_t fraction = j & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = biased ? fraction | (std::uint64_t{1} << 52) : fraction;
    const int e = (biased ? biased : 1) - 1075;
    const std::int64_t big_m = static_cast<std::int64_t>(2 * m + 1);
    return sign * compare_root(eq, which, sign * big_m, e - 1, s);
}

double with_sign(std::uint64_t key, int sign) { return from_bits(key | (sign < 0 ? std::uint64_t{1} << 63 : 0)); }

// The double nearest the root, ties to even, found by bisection over the
// bits of the doubles (ordered as the values are), first within a few units
// of the approximation and over the whole range only if that bracket fails.
double round_root(const equation& eq, root which, double guess, scratch& s)
{
    const int sign = compare_root(eq, which, 0, 0, s);
    if (sign == 0)
        return 0.0;
    const std::uint64_t g = key_of(guess);
    // Most guesses are the answer: two comparisons confirm one.
    if (g >= 1 && g < infinity_key) {
        const int below = compare_boundary(eq, which, sign, g, s);
        if (below >= 0 && compare_boundary(eq, which, sign, g + 1, s) < 0)
            return with_sign(below == 0 && g % 2 == 1 ? g - 1 : g, sign);
    }
    const std::uint64_t span = 16;
    std::uint64_t lo = g > span ? g - span : 0;
    std::uint64_t hi = g < infinity_key - span ? g + span : infinity_key;
    if (lo > 0 && compare_boundary(eq, which, sign, lo, s) < 0)
        lo = 0;
    if (hi < infinity_key && compare_boundary(eq, which, sign, hi + 1, s) >= 0)
        hi = infinity_key;
    // Now L(lo) <= |r| < L(hi + 1): the answer is the largest key in
    // [lo, hi] whose L is at most |r|.
    while (lo < hi) {
        const std::uint64_t mid = lo + (hi - lo + 1) / 2;
        if (compare_boundary(eq, which, sign, mid, s) >= 0)
            lo = mid;
        else
            hi = mid - 1;
    }
    // |r| exactly halfway between two doubles goes to the even one.
    if (lo % 2 == 1 && compare_boundary(eq, which, sign, lo, s) == 0)
        --lo;
    return with_sign(lo, sign);
}

int solve(equation& eq, double* x1, double* x2)
{
    scratch s;
    const approx a = approximate(eq.a), b = approximate(eq.b), c = approximate(eq.c);
    if (eq.a.sign == 0) {
        if (eq.b.sign == 0)
            return 0;
        *x1 = round_root(eq, root::linear, to_double(-c / b), s);
        return 1;
    }
    // D = b*b - 4*a*c
    mul(eq.b, eq.b, eq.d);
    mul(eq.a, eq.c, s.t);
    shift_left(s.t.n, 2, s.t.n);
    s.t.sign = -s.t.sign;
    add(eq.d, s.t, eq.d);
    if (eq.d.sign < 0)
        return 0;
    if (eq.d.sign == 0) {
        *x1 = round_root(eq, root::plus, to_double(-half(b) / a), s);
        return 1;
    }
    // The guesses take the root farther from 0 from -(b + sign(b) sqrt(D)),
    // where nothing cancels, and the nearer one from the product c / a.
    const approx sqrt_d = square_root(approximate(eq.d));
    double plus, minus;
    if (eq.b.sign == 0) {
        plus = to_double(half(sqrt_d) / a);
        minus = -plus;
    } else {
        approx q = half(magnitude_sum(b, sqrt_d));
        if (eq.b.sign > 0)
            q = -q;
        const double far = to_double(q / a), near = to_double(c / q);
        plus = eq.b.sign < 0 ? far : near;
        minus = eq.b.sign < 0 ? near : far;
    }
    *x1 = round_root(eq, root::plus, plus, s);
    *x2 = round_root(eq, root::minus, minus, s);
    return 2;
}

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
    r.sign = r.n.size == 0 ? 0 : (x.negative ? -1 : 1);
    if (r.sign == 0)
        return;  // a zero's exponent may be anything: 0e999999999999
    for (; shift >= 9; shift -= 9)
        mul_small(r.n, 1000000000u, 0);
    for (; shift > 0; --shift)
        mul_small(r.n, 10, 0);
}

// The significant digits with leading and trailing zeros dropped, the
// exponent moved to match.
decimal trimmed(decimal x)
{
    while (x.count > 0 && x.digits[0] == '0') {
        ++x.digits;
        --x.count;
    }
    while (x.count > 0 && x.digits[x.count - 1] == '0') {
        --x.count;
        ++x.exponent;
    }
    return x;
}

bool in_range(const decimal& x)
{
    if (x.count > max_decimal_digits)
        return false;
    // The value lies in [10^(exponent + count - 1), 10^(exponent + count)).
    return x.count == 0 || (x.exponent + x.count - 1 >= -330 && x.exponent + x.count <= 310);
}

void binary_integer(double x, int least, integer& r)
{
    int e;
    const double m = std::frexp(x, &e);  // x = m * 2^e, 0.5 <= |m| < 1
    const std::uint64_t big_m = static_cast<std::uint64_t>(std::ldexp(std::fabs(m), 53));
    set_u64(r.n, big_m);
    r.sign = x == 0.0 ? 0 : (x < 0 ? -1 : 1);
    if (r.sign != 0)
        shift_left(r.n, e - 53 - least, r.n);
}

}  // namespace

int solve_decimal(decimal a, decimal b, decimal c, double* x1, double* x2)
{
    a = trimmed(a);
    b = trimmed(b);
    c = trimmed(c);
    if (!in_range(a) || !in_range(b) || !in_range(c))
        return -1;
    long long least = 0;
    bool any = false;
    for (const decimal* x : {&a, &b, &c})
        if (x->count > 0) {
            least = any && least < x->exponent ? least : x->exponent;
            any = true;
        }
    equation eq;
    decimal_integer(a, a.exponent - least, eq.a);
    decimal_integer(b, b.exponent - least, eq.b);
    decimal_integer(c, c.exponent - least, eq.c);
    return solve(eq, x1, x2);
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
    binary_integer(a, least, eq.a);
    binary_integer(b, least, eq.b);
    binary_integer(c, least, eq.c);
    return solve(eq, x1, x2);
}

}  // namespace exact
}  // namespace kvadratna
